// A message handler for modeller tests: records every hook call in call order (hook name,
// id, text, level or proposed answer) and answers questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "zyrbase/modeller/Message_Handler.h"

namespace zyrtest {

class RecordingMessageHandler : public Message_Handler {
 public:
  struct Call {
    std::string hook;  // "Error", "Ask", "InvalidPointId", ...
    int id = 0;        // the id of the invalid-id hooks and SectionDataError
    std::string text;  // the text, question or section name
    int number = 0;    // Print's level, or the answer proposed to Ask and Confirm
  };

  // Answers for the next questions (Ask and Confirm alike), oldest first; once the script is
  // used up every question is answered 1, as the library's stub does.
  void ScriptAnswers(std::vector<int> answers);

  const std::vector<Call>& calls() const { return calls_; }
  // The texts handed to one hook, in call order.
  std::vector<std::string> texts(const std::string& hook) const;
  void clear() { calls_.clear(); }

  bool InvalidSectionId(int id) override;
  bool InvalidClosedLoopId(int id) override;
  bool InvalidCurveId(int id) override;
  bool InvalidPointId(int id) override;
  bool InvalidMaterialId(int id) override;
  bool InvalidUCSId(int id) override;
  bool SectionDataError(int section_id, std::string section_name) override;
  int Ask(std::string question, int default_answer) override;
  int Confirm(std::string question, int default_answer) override;
  bool InternalError(std::string text) override;
  bool Error(std::string text) override;
  void Warning(std::string text) override;
  void Print(std::string text, int level) override;

 private:
  bool record(const char* hook, int id, std::string text, int number);
  int answer();

  std::vector<Call> calls_;
  std::deque<int> answers_;
};

}  // namespace zyrtest
