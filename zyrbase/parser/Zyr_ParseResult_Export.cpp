// The exported value types of the parser's source group, ZyrPoint and CZyrTorvel. They live
// apart from the internal parse results so that tests can compile those in and still use
// the library's own exported definitions of these.
#include <algorithm>

#include "zyrbase/parser/Zyr_ParseResult.h"

ZyrPoint::ZyrPoint() : m_nType(0), m_dValue(0.0), m_adValues{0.0, 0.0, 0.0, 0.0}, m_dLast(0.0) {}

ZyrPoint::ZyrPoint(const ZyrPoint& other)
    : m_nType(other.m_nType), m_dValue(other.m_dValue), m_dLast(other.m_dLast) {
  std::copy(other.m_adValues, other.m_adValues + 4, m_adValues);
}

ZyrPoint& ZyrPoint::operator=(const ZyrPoint& other) {
  if (this == &other) return *this;
  m_nType = other.m_nType;
  m_dValue = other.m_dValue;
  std::copy(other.m_adValues, other.m_adValues + 4, m_adValues);
  m_dLast = other.m_dLast;
  return *this;
}

ZyrPoint::~ZyrPoint() = default;

CZyrTorvel::CZyrTorvel() = default;
CZyrTorvel::CZyrTorvel(const CZyrTorvel&) = default;
CZyrTorvel& CZyrTorvel::operator=(const CZyrTorvel&) = default;
CZyrTorvel::~CZyrTorvel() = default;
