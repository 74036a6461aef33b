// CZyrBaseUnit: unit settings, conversion factors per quantity kind and unit names.
#include "zyrbase/base/ZyrBaseUnit.h"

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// Size of each length unit in centimetres: mm, cm, m, in, ft.
constexpr double kCentimetresPerUnit[] = {0.1, 1.0, 100.0, 2.54, 30.48};
// Size of each force unit in kilograms-force: kgf, tonf, N, kN, lbf, kips. The pound-force
// is kept at the value the library has always used (not 0.45359237).
constexpr double kKilogramsForcePerUnit[] = {1.0, 1000.0, 0.10197162129779283, 101.97162129779284,
                                             0.45359251120413185, 453.59251120413194};
// The counts come from the factor tables and size the name arrays, since one index addresses both.
// A new unit needs its factor and its name at the same position, and existing positions must not
// move because callers and kPressureNames use them as numbers.
constexpr int kLengthCount = int(sizeof(kCentimetresPerUnit) / sizeof(kCentimetresPerUnit[0]));
constexpr int kForceCount = int(sizeof(kKilogramsForcePerUnit) / sizeof(kKilogramsForcePerUnit[0]));

const char* const kLengthNames[kLengthCount] = {"mm", "cm", "m", "in", "ft"};
const char* const kForceNames[kForceCount] = {"kgf", "tonf", "N", "kN", "lbf", "kip"};

// How the factor of a quantity kind is formed from the length factor L and force factor F.
enum class Dim { One, L, L2, L3, L4, L6, F, FL, FLLL, FperL, FperL2, FperL3, FperL4, Unknown };

struct KindDim {
  int nKind;
  Dim dim;
};

// The g in a unit name counts as an acceleration and so carries a length of its own: kind 23,
// named "{F}/g", scales as F / L, and kind 26, "{F}/{L}{2}/g", as F / L / L / L. Seconds are the
// same in every setting and add nothing, so kind 22, "{L}/sec", scales as L alone.
constexpr KindDim kKindDims[] = {
    {0, Dim::One},     {4, Dim::One},     {5, Dim::One},      {6, Dim::One},      {19, Dim::One},
    {20, Dim::One},    {27, Dim::One},    {28, Dim::One},     {32, Dim::One},     {34, Dim::One},
    {35, Dim::One},    {1, Dim::L},       {21, Dim::L},       {22, Dim::L},       {31, Dim::L},
    {101, Dim::L},     {108, Dim::L},     {109, Dim::L},      {201, Dim::L},      {9, Dim::L2},
    {110, Dim::L2},    {202, Dim::L2},    {10, Dim::L3},      {106, Dim::L3},     {203, Dim::L3},
    {11, Dim::L4},     {33, Dim::L6},     {2, Dim::F},        {13, Dim::F},       {16, Dim::F},
    {29, Dim::F},      {103, Dim::F},     {105, Dim::F},      {12, Dim::FL},      {15, Dim::FL},
    {30, Dim::FL},     {24, Dim::FLLL},   {14, Dim::FperL},   {23, Dim::FperL},   {17, Dim::FperL2},
    {25, Dim::FperL2}, {102, Dim::FperL2}, {104, Dim::FperL2}, {107, Dim::FperL2}, {18, Dim::FperL3},
    {26, Dim::FperL3}, {48, Dim::FperL4},
};

// Linear search, so the order of the table is free. A kind that is not listed gives Unknown, which
// Change_Factor asserts on and treats as a factor of 1.0.
Dim dimOfKind(int nKind) {
  for (const KindDim& kd : kKindDims)
    if (kd.nKind == nKind) return kd.dim;
  return Dim::Unknown;
}

// Unit-name patterns: {F} force name, {L} length name, {x} multiplication sign, {2} {3} {4}
// {6} superscripts; everything else is literal. Kind 102 (pressure) is composed apart.
struct KindName {
  int nKind;
  const char* pattern;
};

// Kept apart from kKindDims, so a new kind needs an entry in both tables to be converted and
// named.
constexpr KindName kKindNames[] = {
    {0, ""},
    {1, "{L}"},
    {101, "{L}"},
    {108, "{L}"},
    {2, "{F}"},
    {103, "{F}"},
    {105, "{F}"},
    {4, "[deg]"},
    {5, "[rad]"},
    {6, "[T]"},
    {9, "{L}{2}"},
    {110, "{L}{2}"},
    {10, "{L}{3}"},
    {106, "{L}{3}"},
    {11, "{L}{4}"},
    {12, "{F}{x}{L}"},
    {13, "{F}{x}{L}/{L}"},
    {14, "{F}/{L}"},
    {15, "{F}{x}{L}/[rad]"},
    {16, "{F}/[rad]"},
    {17, "{F}/{L}{2}"},
    {104, "{F}/{L}{2}"},
    {107, "{F}/{L}{2}"},
    {18, "{F}/{L}{3}"},
    {19, "1/[T]"},
    {20, "sec"},
    {21, "{L}/sec{2}"},
    {22, "{L}/sec"},
    {109, "{L}/sec"},
    {201, "{L}/sec"},
    {23, "{F}/g"},
    {24, "{F}/g{x}{L}{2}"},
    {25, "{F}/{L}/g"},
    {26, "{F}/{L}{2}/g"},
    {27, "[cps]"},
    {28, "1/sec"},
    {29, "{F}/sec"},
    {30, "{F}{x}{L}/sec"},
    {31, " [{F}/sec{2}]/sec"},
    {32, "rad/sec"},
    {33, "{L}{6}"},
    {34, "hour"},
    {35, "day"},
    {48, "{F}/{L}{3}/g"},
    {202, "{L}{2}/sec"},
    {203, "{L}{3}/sec"},
};

// Null means the kind is not listed, while kind 0 has an empty pattern and so gets an empty name
// without an assertion.
const char* namePatternOfKind(int nKind) {
  for (const KindName& kn : kKindNames)
    if (kn.nKind == nKind) return kn.pattern;
  return nullptr;
}

// Pressure units with names of their own (under a unit system only).
struct PressureName {
  int nForce;
  int nLength;
  const char* name;
};

// The pairs are indices into the force and length names: {2, 0} is N and mm, so N per square mm
// reads "MPa", and {4, 3} is lbf and in, so it reads "psi".
constexpr PressureName kPressureNames[] = {
    {2, 0, "MPa"}, {3, 2, "KPa"}, {2, 2, "Pa"}, {4, 3, "psi"}, {5, 3, "ksi"}, {4, 4, "psf"},
};

// Powers of force and length of the kinds that have a plain power form.
struct KindPowers {
  int nKind;
  int nForce;
  int nLength;
};

// A negative power stands for division: kind 17, force per area, is {1, -2}.
constexpr KindPowers kKindPowers[] = {
    {1, 0, 1},   {101, 0, 1},  {108, 0, 1},  {109, 0, 1},  {201, 0, 1}, {2, 1, 0},   {13, 1, 0},
    {103, 1, 0}, {105, 1, 0},  {9, 0, 2},    {110, 0, 2},  {202, 0, 2}, {10, 0, 3},  {106, 0, 3},
    {203, 0, 3}, {11, 0, 4},   {33, 0, 6},   {12, 1, 1},   {14, 1, -1}, {17, 1, -2}, {102, 1, -2},
    {104, 1, -2}, {107, 1, -2}, {18, 1, -3}, {44, 0, -1},
};

// Replaces the {..} placeholders of a unit-name pattern.
CString composeName(const char* pattern, const CString& force, const CString& length) {
  // For "{F}/{L}{2}" with kN and m, the placeholders give "kN", "m" and the superscript, and the
  // slash is copied as it stands.
  CString out;
  for (const char* p = pattern; *p; ++p) {
    // p[1] is tested before p[2] so that a brace at the very end does not lead to a read past the
    // terminator.
    if (*p == '{' && p[1] && p[2] == '}') {
      switch (p[1]) {
        case 'F': out += force; break;
        case 'L': out += length; break;
        case 'x': out += CZyrSpecialChar::GetcsMulSign(); break;
        case '2': out += CZyrSpecialChar::Getcs2Square(); break;
        case '3': out += CZyrSpecialChar::Getcs3Square(); break;
        case '4': out += CZyrSpecialChar::Getcs4Square(); break;
        case '6': out += CZyrSpecialChar::Getcs6Square(); break;
        default: ZYR_ASSERT(!"unknown unit-name placeholder"); break;
      }
      // Skips the letter and the closing brace; the loop's own step moves past them.
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

// The conversion methods read both settings without asking whether they were ever set, so both
// need a defined start.
CZyrBaseUnit::CZyrBaseUnit() {
  m_unitPrevious.Initialize();
  m_unitCurrent.Initialize();
}

CZyrBaseUnit::CZyrBaseUnit(const CZyrBaseUnit& other)
    : m_unitPrevious(other.m_unitPrevious), m_unitCurrent(other.m_unitCurrent) {}

CZyrBaseUnit& CZyrBaseUnit::operator=(const CZyrBaseUnit& other) {
  m_unitPrevious = other.m_unitPrevious;
  m_unitCurrent = other.m_unitCurrent;
  return *this;
}

CZyrBaseUnit::~CZyrBaseUnit() {}

// Replaces the source side of the pair alone; the current setting stays.
void CZyrBaseUnit::SetUnitIndexPrevious(T_ZYR_UNIT_INDEX& unit) { m_unitPrevious = unit; }

// The old current setting must be saved before it is overwritten, as it becomes the one
// GetConvertFactorCurrent converts from. Setting the same unit twice makes both sides equal, and
// the factors become 1.0.
void CZyrBaseUnit::SetUnitIndexCurrent(T_ZYR_UNIT_INDEX& unit) {
  m_unitPrevious = m_unitCurrent;
  m_unitCurrent = unit;
}

void CZyrBaseUnit::GetUnitIndexPrevious(T_ZYR_UNIT_INDEX& unit) { unit = m_unitPrevious; }

void CZyrBaseUnit::GetUnitIndexCurrent(T_ZYR_UNIT_INDEX& unit) { unit = m_unitCurrent; }

// Gives the size of unit B measured in unit A, so a value in A is divided by it to get B. From mm
// to m it is 100 / 0.1 = 1000, and 5000 mm / 1000 = 5 m.
double CZyrBaseUnit::Change_Flen(int nLengthA, int nLengthB) {
  // An index outside the table gives 0 rather than reading past it or dividing by zero, so
  // Change_Factor falls back to 1.0.
  const bool bInside = nLengthA >= 0 && nLengthA < kLengthCount && nLengthB >= 0 && nLengthB < kLengthCount;
  ZYR_ASSERT(bInside);
  if (!bInside) return 0.0;
  return kCentimetresPerUnit[nLengthB] / kCentimetresPerUnit[nLengthA];
}

// Same direction as Change_Flen: from N to kN the factor is about 1000. A bad index gives 0 here
// too.
double CZyrBaseUnit::Change_Ffor(int nForceA, int nForceB) {
  const bool bInside = nForceA >= 0 && nForceA < kForceCount && nForceB >= 0 && nForceB < kForceCount;
  ZYR_ASSERT(bInside);
  if (!bInside) return 0.0;
  return kKilogramsForcePerUnit[nForceB] / kKilogramsForcePerUnit[nForceA];
}

// Forms the divisor that takes a value of this kind from unitA to unitB. For kind 17 from N and mm
// to kN and m, F and L are both about 1000, so F / L / L is 0.001, and 1 N per square mm divided
// by that is 1000 kN per square m. The units are asked for their indices per kind, so the kind can
// influence which units are compared.
double CZyrBaseUnit::Change_Factor(T_ZYR_UNIT_INDEX unitA, T_ZYR_UNIT_INDEX unitB, int nKind) {
  const double F = Change_Ffor(unitA.GetForceIndex(nKind), unitB.GetForceIndex(nKind));
  const double L = Change_Flen(unitA.GetLengthIndex(nKind), unitB.GetLengthIndex(nKind));
  // Must come before the switch, where several cases divide by L.
  if (L == 0.0 || F == 0.0) {
    ZYR_ASSERT(L != 0.0 && F != 0.0);
    return 1.0;
  }

  // Products and quotients left to right, as the factors have always been formed.
  double dFactor = 1.0;
  switch (dimOfKind(nKind)) {
    case Dim::One: dFactor = 1.0; break;
    case Dim::L: dFactor = L; break;
    case Dim::L2: dFactor = L * L; break;
    case Dim::L3: dFactor = L * L * L; break;
    case Dim::L4: dFactor = L * L * L * L; break;
    case Dim::L6: dFactor = L * L * L * L * L * L; break;
    case Dim::F: dFactor = F; break;
    case Dim::FL: dFactor = F * L; break;
    // Equals F * L mathematically, but follows the unit name: F / L is the mass, as in kind 23,
    // and the two further lengths are the squared one.
    case Dim::FLLL: dFactor = ((F / L) * L) * L; break;
    case Dim::FperL: dFactor = F / L; break;
    case Dim::FperL2: dFactor = F / L / L; break;
    case Dim::FperL3: dFactor = F / L / L / L; break;
    case Dim::FperL4: dFactor = F / L / L / L / L; break;
    // With assertions off, an unlisted kind leaves values unconverted.
    case Dim::Unknown:
      ZYR_ASSERT(!"quantity kind without a conversion factor");
      dFactor = 1.0;
      break;
  }
  ZYR_ASSERT(dFactor != 0.0);
  return dFactor;
}

// Divide a value held in the previous unit by this to express it in the current one.
double CZyrBaseUnit::GetConvertFactorCurrent(int nKind) { return Change_Factor(m_unitPrevious, m_unitCurrent, nKind); }

// The opposite direction, from current back to previous: the reciprocal of the other factor, up to
// rounding.
double CZyrBaseUnit::GetConvertFactorPrevious(int nKind) { return Change_Factor(m_unitCurrent, m_unitPrevious, nKind); }

double CZyrBaseUnit::ConvertSrcUnitData2TgtUnit(int nTgtForce, int nTgtLength, int nSrcForce, int nSrcLength,
                                                int nKind, double dValue, int bTgtUserUnit, int nTgtUnitSystem,
                                                int bSrcUserUnit, int nSrcUnitSystem) {
  // The parameters name the target first, while Change_Factor takes the source first; swapping the
  // two structs would invert the conversion.
  T_ZYR_UNIT_INDEX target;
  target.bUserUnit = bTgtUserUnit;
  target.nUnitSystem = nTgtUnitSystem;
  target.nLengthUnit = nTgtLength;
  target.nForceUnit = nTgtForce;
  target.nReserved1 = 0;
  target.nReserved2 = 0;
  T_ZYR_UNIT_INDEX source;
  source.bUserUnit = bSrcUserUnit;
  source.nUnitSystem = nSrcUnitSystem;
  source.nLengthUnit = nSrcLength;
  source.nForceUnit = nSrcForce;
  source.nReserved1 = 0;
  source.nReserved2 = 0;

  const double f = Change_Factor(source, target, nKind);
  if (f == 0.0) return dValue;
  // Divides because the factor is the size of the target in source units: from kgf to tonf it is
  // 1000, so 2500 becomes 2.5.
  return dValue / f;
}

CString CZyrBaseUnit::Get_UnitName_Length(int nLength) {
  if (nLength < 0 || nLength >= kLengthCount) {
    ZYR_ASSERT(nLength >= 0 && nLength < kLengthCount);
    return CString();
  }
  return CString(kLengthNames[nLength]);
}

CString CZyrBaseUnit::Get_UnitName_Force(int nForce) {
  if (nForce < 0 || nForce >= kForceCount) {
    ZYR_ASSERT(nForce >= 0 && nForce < kForceCount);
    return CString();
  }
  return CString(kForceNames[nForce]);
}

// The name must match an entry exactly. An unknown one gives 0, the same answer as "mm", so the
// result alone does not show the failure.
int CZyrBaseUnit::Get_UnitID_Length(CString strName) {
  for (int i = 0; i < kLengthCount; ++i)
    if (strName == kLengthNames[i]) return i;
  ZYR_ASSERT(!"unknown length unit name");
  return 0;
}

// Matches the displayed names, so "kip" is found and "kips" is not. An unknown name gives 2, which
// is N.
int CZyrBaseUnit::Get_UnitID_Force(CString strName) {
  for (int i = 0; i < kForceCount; ++i)
    if (strName == kForceNames[i]) return i;
  ZYR_ASSERT(!"unknown force unit name");
  return 2;
}

CString CZyrBaseUnit::Get_UnitName(T_ZYR_UNIT_INDEX unit, int nKind) {
  // Starts from N and mm, the same fallbacks that the two name lookups use.
  int nForce = 2, nLength = 0;
  unit.GetForceLengthIndex(nKind, nForce, nLength);
  const CString strForce = Get_UnitName_Force(nForce);
  const CString strLength = Get_UnitName_Length(nLength);

  // composeName takes its multiplication sign and superscripts from CZyrSpecialChar, so these are
  // set up, for the current nation, before the first name is composed.
  if (CZyrSpecialChar::IsInit() == 0) CZyrSpecialChar::InitSpecialChar(CMsgDll::GetNation());

  // Has to return before the pattern lookup, as kind 102 has no entry there and would end in the
  // assertion.
  if (nKind == 102) return Get_StrPressureUnit(nForce, nLength, unit.bUserUnit);
  const char* pattern = namePatternOfKind(nKind);
  if (!pattern) {
    ZYR_ASSERT(!"quantity kind without a unit name");
    return CString();
  }
  return composeName(pattern, strForce, strLength);
}

// N and mm give "MPa" under a unit system, but N per mm with a superscript 2 when the user chose
// the units. Pairs without a name of their own, such as kgf and cm, are composed in both cases.
CString CZyrBaseUnit::Get_StrPressureUnit(int nForce, int nLength, int bUserUnit) {
  if (bUserUnit == 0) {
    for (const PressureName& pn : kPressureNames)
      if (pn.nForce == nForce && pn.nLength == nLength) return CString(pn.name);
  }
  return composeName("{F}/{L}{2}", Get_UnitName_Force(nForce), Get_UnitName_Length(nLength));
}

// Both powers are cleared first, so a kind without an entry answers 0 with powers of 0. Kind 102
// answers 1 with force power 1 and length power -2.
int CZyrBaseUnit::Get_UnitCombNum(int nKind, int& nForcePower, int& nLengthPower) {
  nForcePower = 0;
  nLengthPower = 0;
  for (const KindPowers& kp : kKindPowers) {
    if (kp.nKind == nKind) {
      nForcePower = kp.nForce;
      nLengthPower = kp.nLength;
      return 1;
    }
  }
  return 0;
}
