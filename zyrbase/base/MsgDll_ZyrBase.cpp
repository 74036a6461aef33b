// CMsgDll_ZyrBase: the library's own texts (those of the meshing code), registered at load in
// Korean and, for every other language, in English. The mesher's input-check texts are short
// English defaults in every language; a host's own registration replaces them.
#include "zyrbase/base/MsgDll.h"

#include "zyrbase/platform/LoadOrder.h"

namespace {

// A row of either table below. The korean pointer may be null, so a loop that registers Korean
// text must run only over rows that have one: RegStrRes asserts on a null text and stores nothing.
struct MeshText {
  const char* id;
  const char* korean;
  const char* english;
};

const MeshText kMeshTexts[] = {
    {"IDS_MESHGEN___MSG1", "절점 두개가 겹치거나 매우 서로 가깝습니다.",
     "Two nodes are coincident, or too close from each other."},
    {"IDS_MESHGEN___MSG2", "절점이 엣지상에 있거나 엣지 두개가 서로 교차합니다.",
     "A node is located inside a edge, or two edges cross each other."},
    {"IDS_MESHGEN___MSG4", "시드정보로 이루어진 경계가 닫혀있지 않습니다.", "Boundary seeds are not closed."},
    {"IDS_MESHGEN___MSG5", "2D 요소망으로 이루어진 외부 경계가 닫혀있지 않습니다.",
     "The external boundary 2D-mesh is not closed."},
    {"IDS_MESHGEN___MSG6", "\n요소망 크기를 줄인 후에 다시 시도해 주십시오.",
     "\nPlease reduce the mesh size and try again."},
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

// Only the english member of these rows is read, so a Korean text added here would have no effect
// until the registration loop uses it.
const MeshText kMesherTexts[] = {
    {"IDS_BASE_NO_INPUT_NODE", nullptr, "No input node."},
    {"IDS_BASE_NO_INPUT_WIRE", nullptr, "No input wire."},
    {"IDS_BASE_NO_OUTER_WIRE", nullptr, "No outer wire."},
    {"IDS_BASE_MULTI_OUTER_WIRE", nullptr, "More than one outer wire."},
    {"IDS_BASE_OVERLAP_NODE", nullptr, "Two input nodes coincide."},
    {"IDS_BASE_OPEN_OUTER_INNER", nullptr, "An outer or inner wire is not closed."},
    {"IDS_BASE_WIRE_NODE_ERROR", nullptr, "A wire repeats a node or has too few nodes."},
    {"IDS_BASE_INVALID_NODE_INDEX", nullptr, "A wire names a node that does not exist."},
    {"IDS_BASE_OFFSET_MESH_ERROR", nullptr, "The offset mesh crosses a wire or covers a free node."},
};

// Registers the texts once the message map exists.
struct MessageLoader {
  MessageLoader() { CMsgDll_ZyrBase::RegisterMessages(); }
};

ZYR_LOAD_ORDER(ZYR_LOAD_MESSAGES) MessageLoader g_messageLoader;

}  // namespace

// Constant-initialized, so it is already 0 when the loader object runs during load.
int CMsgDll_ZyrBase::m_bRegistered = 0;

CMsgDll_ZyrBase::CMsgDll_ZyrBase() {}
CMsgDll_ZyrBase::~CMsgDll_ZyrBase() {}

// The flag makes a later call do nothing. Without it, a second run would overwrite texts that a
// host has registered since, because RegStrRes replaces the text under an existing key.
int CMsgDll_ZyrBase::RegisterMessages() {
  if (m_bRegistered) return 1;
  for (const MeshText& text : kMeshTexts) RegStrRes(text.id, text.korean, 1);
  // Codes 2 to 6 select the prefixes EN_, CH_, JP_, RUS_ and TW_. IDS_MESHGEN___MSG8 thus gets
  // five keys, all pointing to one stored "Auto-Mesh 2D", since equal texts share a copy.
  for (unsigned int nLanguage = 2; nLanguage <= 6; ++nLanguage)
    for (const MeshText& text : kMeshTexts) RegStrRes(text.id, text.english, nLanguage);
  // This loop starts at 1, unlike the one above: LoadStr does not fall back to another language,
  // so without a KR_ entry Korean output would show the "not registered" text.
  for (unsigned int nLanguage = 1; nLanguage <= 6; ++nLanguage)
    for (const MeshText& text : kMesherTexts) RegStrRes(text.id, text.english, nLanguage);
  m_bRegistered = 1;
  return 1;
}
