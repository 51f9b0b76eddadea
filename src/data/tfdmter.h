#pragma once

#include <QString>

// Data module of third parties. One instance, `fdmter`.
class Tfdmter
{
public:
    Tfdmter();
    QString nit_sel;           // NIT chosen in the third parties' browse window
    QString nombre_tercero_sel; // its name, for the vouchers-of-a-third-party window
};

extern Tfdmter *fdmter;
