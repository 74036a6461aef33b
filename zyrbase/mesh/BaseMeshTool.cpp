// CBaseMeshTool: the triangle-kit driver over the library's triangle engine.
#include "zyrbase/mesh/BaseMeshTool.h"

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Profiler.h"
#include "zyrbase/mesh/TriEngine.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/MessageBox.h"

CBaseMeshTool::CBaseMeshTool() {}
// The class declares no data members, so copying and assigning have nothing to carry over.
CBaseMeshTool::CBaseMeshTool(const CBaseMeshTool&) {}
CBaseMeshTool& CBaseMeshTool::operator=(const CBaseMeshTool&) { return *this; }
CBaseMeshTool::~CBaseMeshTool() {}

namespace {

// The message of an engine error, by its code.
CString triangleErrorText(const tri_engine::Result& r) {
  CString text;
  switch (r.code) {
    case tri_engine::kNotClosed:
      text = CMsgDll::LoadStr("IDS_MESHGEN___MSG4", 0);
      break;
    case tri_engine::kNodeOnSegment:
      text = CMsgDll::LoadStr("IDS_MESHGEN___MSG2", 0);
      text += CMsgDll::LoadStr("IDS_MESHGEN___MSG6", 0);
      break;
    case tri_engine::kCoincident:
      text = CMsgDll::LoadStr("IDS_MESHGEN___MSG1", 0);
      text += CMsgDll::LoadStr("IDS_MESHGEN___MSG6", 0);
      break;
    case tri_engine::kBadSize:
      text = CMsgDll::LoadStr("IDS_MESHGEN___MSG6", 0);
      break;
    // Codes without a message of their own end here, among them the kBadInput that gen_TriaMesh
    // sets itself, so text1 and text2 must be filled for them.
    default:
      text.Format("1. %s\n2. %s", r.text1.c_str(), r.text2.c_str());
      break;
  }
  return text;
}

}  // namespace

// Works on flat copies of the input and writes nodes and elements only once the engine answers
// kDone, which is why a stop or an error leaves both as they were.
int CBaseMeshTool::gen_TriaMesh(std::vector<mesh_packet_2d::Mesh_Packet_2D::I_Node>& nodes,
                                std::vector<int>& hardNodes, std::vector<double>& sizes,
                                CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements, cm2::dense2D<double>& coordinates,
                                cm2::dense2D<unsigned int>& connectivity, double meshSize, bool (*interrupt)(),
                                CArray<unsigned int, unsigned int>& failed) {
  CProfiler profiler("BaseMeshTool.cpp", __LINE__, "'int CBaseMeshTool::gen_TriaMesh()'");
  tri_engine::Result result;
  std::vector<double> xy;
  std::vector<unsigned> seg, hard;
  std::vector<double> hardSize;
  if (coordinates.rows() != 2 || connectivity.rows() != 2) {
    result.code = tri_engine::kBadInput;
    result.text1 = "The coordinates and the boundary connectivity must have 2 rows.";
    result.text2 = "Check the input matrices.";
  } else {
    // The matrices lie column by column, so node i sits at xy[2 * i] and xy[2 * i + 1]; 5 nodes
    // give 10 doubles.
    xy.assign(coordinates.data(), coordinates.data() + 2 * static_cast<size_t>(coordinates.cols()));
    seg.assign(connectivity.data(), connectivity.data() + 2 * static_cast<size_t>(connectivity.cols()));
    // Each hard node keeps its own size; a hard node without a size entry is refused.
    for (size_t i = 0; i < hardNodes.size(); ++i) {
      // Any negative index becomes the largest unsigned value, so it cannot pass for a low node
      // number.
      hard.push_back(hardNodes[i] < 0 ? ~0u : static_cast<unsigned>(hardNodes[i]));
      // Entry i of hardSize belongs to entry i of hard; sizes beyond the last hard node are
      // ignored.
      if (i < sizes.size()) hardSize.push_back(sizes[i]);
    }
    tri_engine::Input in;
    // The input holds pointers to these local vectors, so they must stay alive and unresized until
    // triangulate returns.
    in.xy = &xy;
    in.seg = &seg;
    in.hard = &hard;
    in.hardSize = &hardSize;
    in.size = meshSize;
    in.interrupt = interrupt;
    tri_engine::triangulate(in, result);
  }

  // Tested before the general error branch, so that a user's stop shows no message box and leaves
  // failed untouched.
  if (result.code == tri_engine::kStopped) return 0;
  if (result.code != tri_engine::kDone) {
    const CString text = triangleErrorText(result);
    MessageBoxA(nullptr, text, CMsgDll::LoadStr("IDS_MESHGEN___MSG11", 0), MB_OK | MB_ICONEXCLAMATION);
    // The list is replaced on an error only; after a success or a stop it still holds what the
    // caller passed in.
    failed.RemoveAll();
    failed.SetSize(static_cast<int>(result.failed.size()));
    for (size_t i = 0; i < result.failed.size(); ++i) failed[static_cast<int>(i)] = result.failed[i];
    return -1;
  }

  const size_t nodeCount = result.xy.size() / 2;
  // Every record is built anew, so the free_node flags and sizes of the packet's nodes are gone
  // after this; meshByDrivers has copied them out beforehand.
  nodes.assign(nodeCount, mesh_packet_2d::Mesh_Packet_2D::I_Node());
  for (size_t i = 0; i < nodeCount; ++i) {
    nodes[i].fixed = true;
    nodes[i].xy[0] = result.xy[2 * i];
    nodes[i].xy[1] = result.xy[2 * i + 1];
  }
  // Three node numbers per triangle: 12 entries make 4 elements, and element 2 reads entries 6 to
  // 8.
  const int elementCount = static_cast<int>(result.tri.size() / 3);
  elements.RemoveAll();
  elements.SetSize(elementCount);
  for (int j = 0; j < elementCount; ++j) {
    T_MESH_ELEM_D& e = elements[j];
    e.Initialize();
    // Type 5 is the value anyTriangle looks for and Merge2DMesh takes as three nodes.
    e.nType = 5;
    e.aNodes.SetSize(3);
    for (int k = 0; k < 3; ++k) e.aNodes[k] = result.tri[3 * static_cast<size_t>(j) + k];
  }
  return 1;
}
