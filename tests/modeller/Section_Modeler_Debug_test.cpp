/*
 * Draws two fixed sets of rings line by line, makes one plane section from the leading rings and
 * another from the last ring, and unites the two. The results and the recorded handler calls are
 * printed for reading; nothing is asserted. Both modellers of a case share one handler, so the
 * printed calls cover both.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "tests/support/ModellerSupport.h"
#include "tests/support/PlaneSectionSupport.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"
using namespace zyrtest;
TEST(Debug, Case) {
  std::vector<std::vector<Ring>> cases = {
    {{{6,-3},{-5,-1},{1,7},{1,3}}, {{-1,-1},{1,-1},{1,1},{-1,1}}, {{0,0},{0,-2},{-3,-4},{-3,9},{2,3}}},
    {{{7,1},{5,3},{5,5},{-3,-2},{4,-5},{4,-4},{4,-1}}, {}, {{10,3},{-1,4},{2,-1},{4,-3}}}};
  for (auto& c : cases) {
    RecordingMessageHandler h;
    Section_Modeler doc(0.001, h);
    std::vector<int> a, b;
    for (size_t k = 0; k + 1 < c.size(); ++k) if (!c[k].empty()) { auto ids = AddRingCurves(doc, c[k], false); a.insert(a.end(), ids.begin(), ids.end()); }
    // draw via AddLine as the driver does
    Section_Modeler d2(0.001, h);
    std::vector<int> l1, l2;
    // The modulo joins the last corner to the first, so four corners give four lines. An empty
    // ring never enters the inner loop.
    for (size_t k = 0; k + 1 < c.size(); ++k) { auto& r = c[k]; for (size_t j = 0; j < r.size(); ++j) l1.push_back(d2.AddLine(r[j].x, r[j].y, r[(j+1)%r.size()].x, r[(j+1)%r.size()].y)); }
    auto& r = c.back(); for (size_t j = 0; j < r.size(); ++j) l2.push_back(d2.AddLine(r[j].x, r[j].y, r[(j+1)%r.size()].x, r[(j+1)%r.size()].y));
    int s1 = d2.GeneratePlaneSection(1, l1), s2 = d2.GeneratePlaneSection(1, l2);
    printf("sections %d %d\n", s1, s2);
    bool ok = d2.UniteSections(s1, s2, false);
    printf("unite %d\n", ok);
    for (auto& call : h.calls()) printf("  %s %d [%s]\n", call.hook.c_str(), call.id, call.text.c_str());
  }
}
