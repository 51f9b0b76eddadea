#pragma once

// How gtest shows our values in a failure message.

#include "data/money.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const Money &m, std::ostream *os)
{
    *os << m.toString().toStdString();
}

inline void PrintTo(const Rate &r, std::ostream *os)
{
    *os << r.toString().toStdString() << " %";
}
