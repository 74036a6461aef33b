// Text form of the clipper's polygons.
#include <cctype>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "zyrbase/polygon/kpc_clip.h"
#include "zyrbase/platform/CLocaleFormat.h"

namespace {

// A decimal int as "%d" reads it (leading whitespace, an optional sign, digits), but a value
// outside the int range is refused: "%d" would store it wrapped, so 4294967297 contours read
// as 1 and the text after it as that one contour.
bool readInt(FILE* fp, int& n) {
  int ch;
  do ch = std::fgetc(fp);
  while (ch != EOF && std::isspace(ch));
  const bool negative = ch == '-';
  if (ch == '-' || ch == '+') ch = std::fgetc(fp);
  if (ch == EOF || !std::isdigit(ch)) return false;
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long value = 0;
  bool inRange = true;
  for (; ch != EOF && std::isdigit(ch); ch = std::fgetc(fp)) {
    value = value * 10 + (ch - '0');
    if (value > limit) {
      inRange = false;
      value = limit;  // keeps the accumulator bounded while the digits are consumed
    }
  }
  if (ch != EOF) std::ungetc(ch, fp);
  if (!inRange) return false;
  n = static_cast<int>(negative ? -value : value);
  return true;
}

// A count the reader accepts: not negative and small enough to index an int array.
bool readCount(FILE* fp, int& n) { return readInt(fp, n) && n >= 0; }

void makeEmpty(kpc_polygon* p) {
  p->num_contours = 0;
  p->hole = nullptr;
  p->contour = nullptr;
}

}  // namespace

void kpc_save_polygon_text(FILE* fp, int write_hole_flags, const kpc_polygon* p) {
  if (!fp || !p) return;
  zyr::CLocaleScope cLocale;
  std::fprintf(fp, "%d\n", p->num_contours);
  for (int c = 0; c < p->num_contours; ++c) {
    const kpc_vertex_list& v = p->contour[c];
    std::fprintf(fp, "%d\n", v.num_vertices);
    if (write_hole_flags) std::fprintf(fp, "%d\n", p->hole[c]);
    for (int i = 0; i < v.num_vertices; ++i) std::fprintf(fp, "% .*lf % .*lf\n", 15, v.vertex[i].x, 15, v.vertex[i].y);
  }
}

void kpc_load_polygon_text(FILE* fp, int read_hole_flags, kpc_polygon* p) {
  if (!fp || !p) return;
  zyr::CLocaleScope cLocale;
  int count = 0;
  if (!readCount(fp, count)) {
    makeEmpty(p);
    return;
  }
  if (count == 0) {
    p->num_contours = 0;
    return;
  }
  // Contours are read into growing storage first, so a huge count in a short text fails at
  // the text's end instead of allocating for the count.
  // The vertex arrays stay owned here until the polygon takes them, so that a failed
  // allocation on the way leaves nothing behind.
  std::vector<int> holes;
  std::vector<int> counts;
  std::vector<std::unique_ptr<kpc_vertex[]>> arrays;
  bool ok = true;
  for (int c = 0; c < count && ok; ++c) {
    int n = 0, hole = 0;
    ok = readCount(fp, n) && (!read_hole_flags || readInt(fp, hole));
    std::vector<kpc_vertex> vertices;
    for (int i = 0; i < n && ok; ++i) {
      kpc_vertex v{0, 0};
      ok = std::fscanf(fp, "%lf %lf", &v.x, &v.y) == 2;
      if (ok) vertices.push_back(v);
    }
    if (!ok) break;
    std::unique_ptr<kpc_vertex[]> array;
    if (n > 0) {
      array.reset(new kpc_vertex[static_cast<size_t>(n)]);
      for (int i = 0; i < n; ++i) array[i] = vertices[static_cast<size_t>(i)];
    }
    arrays.push_back(std::move(array));
    counts.push_back(n);
    holes.push_back(hole);
  }
  if (!ok) {
    makeEmpty(p);
    return;
  }
  std::unique_ptr<int[]> hole(new int[static_cast<size_t>(count)]);
  std::unique_ptr<kpc_vertex_list[]> contour(new kpc_vertex_list[static_cast<size_t>(count)]);
  for (int c = 0; c < count; ++c) {
    hole[c] = holes[static_cast<size_t>(c)];
    contour[c].num_vertices = counts[static_cast<size_t>(c)];
    contour[c].vertex = arrays[static_cast<size_t>(c)].release();
  }
  p->num_contours = count;
  p->hole = hole.release();
  p->contour = contour.release();
}
