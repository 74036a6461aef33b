// The recording device context and its pen.
#include "zyrbase/platform/CDC.h"

#include <cstddef>

// Turns drawing calls into a list of records instead of pixels. Each call on the context updates
// the pen or position it keeps and appends one record, stamped with the current pen state. That
// state is a snapshot taken when the pen is selected, so remaking a pen afterwards shows up only
// once it is selected again.
CPen::CPen() : m_created(false) {}

CPen::CPen(int style, int width, COLORREF color) : m_created(false) { CreatePen(style, width, color); }

CPen::~CPen() = default;

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  if (m_created) return FALSE;
  m_state.style = style;
  m_state.width = width;
  m_state.color = color;
  m_created = true;
  return TRUE;
}

BOOL CPen::DeleteObject() {
  if (!m_created) return FALSE;
  // Only the flag changes; GetState still answers the last style, width and colour.
  m_created = false;
  return TRUE;
}

CDC::CDC() : m_stockPen(PS_SOLID, 1, RGB(0, 0, 0)), m_pen(&m_stockPen), m_penState(m_stockPen.GetState()) {}

CDC::~CDC() = default;

void CDC::record(OpKind kind, int x1, int y1, int x2, int y2, COLORREF color) {
  m_ops.push_back(Op{kind, x1, y1, x2, y2, color, m_penState});
}

CPen* CDC::SelectObject(CPen* pen) {
  if (!pen) return nullptr;
  CPen* previous = m_pen;
  m_pen = pen;
  m_penState = pen->GetState();
  record(opSelectPen, 0, 0, 0, 0, m_penState.color);
  return previous;
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint previous = m_position;
  m_position = CPoint(x, y);
  record(opMoveTo, x, y, 0, 0, m_penState.color);
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  // Recorded before the position moves, because the old position is the start of the line.
  record(opLineTo, m_position.x, m_position.y, x, y, m_penState.color);
  m_position = CPoint(x, y);
  return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  record(opSetPixel, x, y, 0, 0, color);
  return color;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  record(opRectangle, left, top, right, bottom, m_penState.color);
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  record(opEllipse, left, top, right, bottom, m_penState.color);
  return TRUE;
}

int CDC::SaveDC() {
  m_saved.push_back(Saved{m_pen, m_penState, m_position});
  const int level = static_cast<int>(m_saved.size());
  record(opSaveDC, level, 0, 0, 0, m_penState.color);
  return level;
}

BOOL CDC::RestoreDC(int savedLevel) {
  const int count = static_cast<int>(m_saved.size());
  // With 3 levels saved, -1 gives 3 + 1 - 1 = 3 and -3 gives 1; 0 stays 0 and is refused.
  const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
  if (level < 1 || level > count) return FALSE;
  // Copied out because the resize below drops this entry as well as those above it.
  const Saved s = m_saved[static_cast<std::size_t>(level - 1)];
  m_saved.resize(static_cast<std::size_t>(level - 1));
  m_pen = s.pen;
  m_penState = s.penState;
  m_position = s.position;
  record(opRestoreDC, level, 0, 0, 0, m_penState.color);
  return TRUE;
}
