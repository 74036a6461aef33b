// Recording message handler for modeller tests.
#include "tests/support/RecordingMessageHandler.h"

#include <utility>

namespace zyrtest {

// Replaces whatever is left of an earlier script. Clearing the recorded calls does not touch the
// script.
void RecordingMessageHandler::ScriptAnswers(std::vector<int> answers) {
  answers_.assign(answers.begin(), answers.end());
}

// The hook name must match exactly; a hook that was never called gives an empty list.
std::vector<std::string> RecordingMessageHandler::texts(const std::string& hook) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.hook == hook) out.push_back(c.text);
  return out;
}

// The constant false is what every bool hook hands back to the modeller, so recording a call and
// answering it happen in one step.
bool RecordingMessageHandler::record(const char* hook, int id, std::string text, int number) {
  calls_.push_back(Call{hook, id, std::move(text), number});
  return false;
}

// Each question consumes one entry. After a script of {0, 2}, four questions get 0, 2, 1 and 1.
int RecordingMessageHandler::answer() {
  if (answers_.empty()) return 1;
  const int a = answers_.front();
  answers_.pop_front();
  return a;
}

// Hooks that carry only an id record an empty text and the number 0.
bool RecordingMessageHandler::InvalidSectionId(int id) { return record("InvalidSectionId", id, "", 0); }
bool RecordingMessageHandler::InvalidClosedLoopId(int id) { return record("InvalidClosedLoopId", id, "", 0); }
bool RecordingMessageHandler::InvalidCurveId(int id) { return record("InvalidCurveId", id, "", 0); }
bool RecordingMessageHandler::InvalidPointId(int id) { return record("InvalidPointId", id, "", 0); }
bool RecordingMessageHandler::InvalidMaterialId(int id) { return record("InvalidMaterialId", id, "", 0); }
bool RecordingMessageHandler::InvalidUCSId(int id) { return record("InvalidUCSId", id, "", 0); }
bool RecordingMessageHandler::SectionDataError(int section_id, std::string section_name) {
  return record("SectionDataError", section_id, std::move(section_name), 0);
}
// The proposed answer is only recorded, never returned: the reply comes from the script. The
// question is stored first, so calls() keeps it in order with the other hooks.
int RecordingMessageHandler::Ask(std::string question, int default_answer) {
  record("Ask", 0, std::move(question), default_answer);
  return answer();
}
int RecordingMessageHandler::Confirm(std::string question, int default_answer) {
  record("Confirm", 0, std::move(question), default_answer);
  return answer();
}
bool RecordingMessageHandler::InternalError(std::string text) { return record("InternalError", 0, std::move(text), 0); }
bool RecordingMessageHandler::Error(std::string text) { return record("Error", 0, std::move(text), 0); }
void RecordingMessageHandler::Warning(std::string text) { record("Warning", 0, std::move(text), 0); }
// The level lands in the number field, the same field that holds the proposed answer of a
// question.
void RecordingMessageHandler::Print(std::string text, int level) { record("Print", 0, std::move(text), level); }

}  // namespace zyrtest
