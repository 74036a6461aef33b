// The message table: the library's own texts by language, misses, registration and the
// language settings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"

namespace {

// Takes a text a test registered out of the table again at the end of the test, so that the
// table holds the library's own texts only for the tests after it.
struct RegisteredByTest {
  const char* key;
  ~RegisteredByTest() { CMsgDll::_g_MsgMap.RemoveKey(CString(key)); }
};

struct MeshText {
  const char* id;
  const char* korean;
  const char* english;
};

const MeshText kTexts[] = {
    {"IDS_MESHGEN___MSG1", "절점 두개가 겹치거나 매우 서로 가깝습니다.", "Two nodes are coincident, or too close from each other."},
    {"IDS_MESHGEN___MSG2", "절점이 엣지상에 있거나 엣지 두개가 서로 교차합니다.",
     "A node is located inside a edge, or two edges cross each other."},
    {"IDS_MESHGEN___MSG4", "시드정보로 이루어진 경계가 닫혀있지 않습니다.", "Boundary seeds are not closed."},
    {"IDS_MESHGEN___MSG5", "2D 요소망으로 이루어진 외부 경계가 닫혀있지 않습니다.", "The external boundary 2D-mesh is not closed."},
    {"IDS_MESHGEN___MSG6", "\n요소망 크기를 줄인 후에 다시 시도해 주십시오.", "\nPlease reduce the mesh size and try again."},
    {"IDS_MESHGEN___MSG7", "Delaunay 요소생성법을 이용하여 사각형 요소만을 생성하려면 \n외부 시드정보가 짝수개여야만 합니다.",
     "For Delaunay mesher to generate full quad mesh, even seeding is required."},
    {"IDS_MESHGEN___MSG8", "자동요소망생성(2D)", "Auto-Mesh 2D"},
    {"IDS_MESHGEN___MSG9", "자동요소망생성(2D) 작업이 중단되었습니다.", "Auto-Mesh 2D interrupted!"},
    {"IDS_MESHGEN___MSG10", "메모리가 부족합니다.", "Insufficient Memory Error!"},
    {"IDS_MESHGEN___MSG11", "오류 메시지", "Error Message"},
    {"IDS_MESHGEN___MSG12", "자동요소망(평면영역)", "Auto-Mesh Planar Area"},
    {"IDS_MESHGEN___MSG26", "경계에 놓인 시드가 닫혀있는 영역을 이룰 수 없거나 시드 개수가 너무 적습니다.",
     "Boundary seeds are not closed or seed count is of small number"},
};

}  // namespace

TEST(MsgDll, KoreanTextRightAfterLoad) {
  EXPECT_EQ(CMsgDll::GetOutLanguage(), 1u);
  EXPECT_EQ(CMsgDll::GetNation(), 1u);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0), "자동요소망생성(2D)");
  // Twelve meshing-kit texts and nine mesher input-check texts, in each of six languages.
  EXPECT_EQ(CMsgDll::_g_MsgMap.GetCount(), 126);
}

TEST(MsgDll, LibraryTextsInEveryLanguage) {
  zyrtest::LanguageGuard language;
  for (unsigned language = 1; language <= 6; ++language) {
    CMsgDll::SetOutLanguage(language);
    for (const MeshText& t : kTexts)
      EXPECT_STREQ(CMsgDll::LoadStr(t.id, 0), language == 1 ? t.korean : t.english) << t.id << " in " << language;
  }
  CMsgDll::SetLanguage(1, 5);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG12", 0), "Auto-Mesh Planar Area");
  EXPECT_EQ(CMsgDll::GetNation(), 1u);
}

TEST(MsgDll, MissingIdsNameTheIdAndStayValid) {
  zyrtest::LanguageGuard language;
  CMsgDll::SetOutLanguage(2);
  const char* first = CMsgDll::LoadStr("IDS_MESHGEN___MSG3", 0);
  EXPECT_STREQ(first, "IDS_MESHGEN___MSG3:Not Find MessageID");
  const char* second = CMsgDll::LoadStr("IDS_MESHGEN___MSG13", 0);
  EXPECT_STREQ(second, "IDS_MESHGEN___MSG13:Not Find MessageID");
  // The first text is not overwritten by the second miss.
  EXPECT_STREQ(first, "IDS_MESHGEN___MSG3:Not Find MessageID");

  CMsgDll::SetOutLanguage(1);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG3", 0), "IDS_MESHGEN___MSG3:미등록 문자열");
  EXPECT_STREQ(first, "IDS_MESHGEN___MSG3:Not Find MessageID");

  const std::string longId(5000, 'X');
  EXPECT_EQ(std::string(CMsgDll::LoadStr(longId.c_str(), 0)), longId + ":미등록 문자열");
}

TEST(MsgDll, RegisteredTextsAreCopiedAndReplaced) {
  zyrtest::LanguageGuard language;
  const RegisteredByTest registered{"EN_IDS_TM_TEST"};
  char buffer[32];
  std::strcpy(buffer, "first text");
  CMsgDll::RegStrRes("IDS_TM_TEST", buffer, 2);
  std::strcpy(buffer, "overwritten");
  CMsgDll::SetOutLanguage(2);
  const char* before = CMsgDll::LoadStr("IDS_TM_TEST", 0);
  EXPECT_STREQ(before, "first text");

  std::string replacement = "second text";
  CMsgDll::RegStrRes("IDS_TM_TEST", replacement.c_str(), 2);
  replacement.assign(100, 'z');
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_TM_TEST", 0), "second text");
  // A text handed out before the replacement stays readable.
  EXPECT_STREQ(before, "first text");

  CMsgDll::SetOutLanguage(1);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_TM_TEST", 0), "IDS_TM_TEST:미등록 문자열");
}

TEST(MsgDll, LanguageOutsideTheTableIsRefused) {
  zyrtest::LanguageGuard language;
  zyrtest::AssertRecorder asserts;
  const int count = CMsgDll::_g_MsgMap.GetCount();
  CMsgDll::RegStrRes("IDS_BASE_X", "text", 7);
  CMsgDll::RegStrRes("IDS_BASE_X", "text", 0);
  EXPECT_EQ(CMsgDll::_g_MsgMap.GetCount(), count);
  EXPECT_EQ(asserts.count(), 2);

  asserts.clear();
  CMsgDll::m_nLanguage = 0;
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0), "");
  EXPECT_EQ(asserts.count(), 1);
  CMsgDll::m_nLanguage = 1;
}

TEST(MsgDll, ConversionsHandBackTheirArgument) {
  const char* text = "abc";
  EXPECT_EQ(CMsgDll::ConvertW2A(text), text);
  EXPECT_EQ(CMsgDll::ConvertA2W(text), text);
  // Registering the library's texts again replaces them: the map does not grow.
  const int before = CMsgDll::_g_MsgMap.GetCount();
  EXPECT_EQ(CMsgDll::SetInitMsgMap(), 1);
  EXPECT_EQ(CMsgDll::_g_MsgMap.GetCount(), before);
}

// The map's keys are the language prefix followed by the id; a miss is worded in Korean in
// language 1 and in English in every other language.
TEST(MsgDll, KeysByLanguagePrefixAndMissTextsByLanguage) {
  zyrtest::LanguageGuard language;
  const RegisteredByTest registered{"RUS_IDS_BASE_ONLY_RU"};
  const char* const prefixes[] = {"KR_", "EN_", "CH_", "JP_", "RUS_", "TW_"};
  for (unsigned language = 1; language <= 6; ++language) {
    for (const MeshText& t : kTexts) {
      const char* text = nullptr;
      ASSERT_TRUE(CMsgDll::_g_MsgMap.Lookup(CString((std::string(prefixes[language - 1]) + t.id).c_str()), text))
          << prefixes[language - 1] << t.id;
      EXPECT_STREQ(text, language == 1 ? t.korean : t.english) << t.id << " in " << language;
    }
    CMsgDll::SetOutLanguage(language);
    EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG25", 0),
                 language == 1 ? "IDS_MESHGEN___MSG25:미등록 문자열" : "IDS_MESHGEN___MSG25:Not Find MessageID")
        << language;
  }
  // A text registered in one language is found in that language only.
  CMsgDll::RegStrRes("IDS_BASE_ONLY_RU", "russian", 5);
  const char* text = nullptr;
  EXPECT_TRUE(CMsgDll::_g_MsgMap.Lookup(CString("RUS_IDS_BASE_ONLY_RU"), text));
  CMsgDll::SetOutLanguage(5);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_BASE_ONLY_RU", 0), "russian");
  CMsgDll::SetOutLanguage(6);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_BASE_ONLY_RU", 0), "IDS_BASE_ONLY_RU:Not Find MessageID");
  CMsgDll::SetOutLanguage(1);
}
