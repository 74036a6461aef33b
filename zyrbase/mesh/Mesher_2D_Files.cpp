// The mesher's mesh statistics on standard output and the ".m2" and ".ksx" mesh files.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <locale>
#include <sstream>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/PlainFile.h"

using mesh_packet_2d::Mesh_Packet_2D;

namespace {

// The 1-based number of a 0-based index, in a width where the largest index does not overflow.
long long numberOf(int index) { return static_cast<long long>(index) + 1; }

// Numbers as the standard stream writes them by default, whatever the host's locale.
std::ostringstream classicStream() {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  return out;
}

// Writes the text to the caller's file name (never through a link); false when it cannot be
// opened or written. The text goes to a temporary file renamed over the old one, so a write
// that fails half way (a full disk) leaves the old mesh file whole.
bool writeText(const std::string& fileName, const std::string& text) {
  if (fileName.empty()) return false;
  return ZyrReplaceFileWith(fileName.c_str(), [&text](FILE* fp) {
           return std::fwrite(text.data(), 1, text.size(), fp) == text.size();
         }) != FALSE;
}

// A node coordinate as the stream writes it (six significant digits) when that reads back as the
// same double, else with the fewest digits that do: with six, nodes of a mesh in millimetres a
// kilometre from the origin merged ("1e+06" for 1000000 and 1000004) or moved.
std::string coordinate(double v) { return zyr::formatExact(v, 6); }

void report(const char* writer) { std::cerr << "* cannot open output file - " << writer << "()" << std::endl; }

}  // namespace

void mesher_2d::Mesher_2D::print_mesh_statistics() {
  double sum = 0.0;
  double largest = 0.0;
  double smallest = 1.0;
  for (const data_2d::Element* element : m_elements) {
    const double q = element->distortion();
    sum += q;
    largest = std::max(largest, q);
    smallest = std::min(smallest, q);
  }
  const double mean = m_elements.empty() ? 0.0 : sum / static_cast<double>(m_elements.size());

  std::ostream& out = std::cout;
  out << "* N(node)   : " << m_nodes.size() << std::endl;
  out << "* N(element): " << m_elements.size() << std::endl;
  out << "* distortion metric" << std::endl;
  // Three significant digits for the figures only: the host's stream keeps its precision.
  const std::streamsize precision = out.precision(3);
  out << "  - mean: " << mean << std::endl;
  out << "  - max : " << largest << std::endl;
  out << "  - min : " << smallest << std::endl;
  out.precision(precision);
}

void write_mesh_files(std::string path, const Mesh_Packet_2D& packet) {
  if (path.empty()) return;
  // The extension runs from the last dot of the last path component.
  const size_t separator = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (separator == std::string::npos || dot > separator);
  const std::string base = hasExtension ? path.substr(0, dot) : path;
  write_mesh_m2_file(base + ".m2", packet);
  write_mesh_ksx_file(base + ".ksx", packet);
}

void write_mesh_m2_file(std::string file_name, const Mesh_Packet_2D& packet) {
  if (file_name.empty()) return;
  std::ostringstream out = classicStream();
  out << packet.nodes.size() << ' ' << packet.elements.size() << '\n';
  for (size_t i = 0; i < packet.nodes.size(); ++i)
    out << i + 1 << ' ' << coordinate(packet.nodes[i].xy[0]) << ' ' << coordinate(packet.nodes[i].xy[1]) << '\n';
  for (size_t e = 0; e < packet.elements.size(); ++e) {
    const std::vector<int>& nodes = packet.elements[e].nodes;
    out << e + 1 << ' ' << nodes.size() << ' ';
    for (int n : nodes) out << numberOf(n) << ' ';
    out << '\n';
  }
  if (!writeText(file_name, out.str())) report("write_mesh_m2_file");
}

void write_mesh_ksx_file(std::string file_name, const Mesh_Packet_2D& packet) {
  if (file_name.empty()) return;
  std::ostringstream out = classicStream();
  out << "*VERSION\n4.3.2\n\n*NODE\n";
  for (size_t i = 0; i < packet.nodes.size(); ++i)
    out << i + 1 << ", " << coordinate(packet.nodes[i].xy[0]) << ", " << coordinate(packet.nodes[i].xy[1]) << ", 0.0\n";
  out << "\n*ELEMENT\n";
  for (size_t e = 0; e < packet.elements.size(); ++e) {
    const std::vector<int>& nodes = packet.elements[e].nodes;
    out << e + 1 << ", PLATE, 1, 1, ";
    for (int n : nodes) out << numberOf(n) << ", ";
    // A triangle's fourth node field is 0; every row ends with the two plate fields.
    out << (nodes.size() == 3 ? "0, 1, 0" : "1, 0") << '\n';
  }
  if (!writeText(file_name, out.str())) report("write_mesh_ksx_file");
}
