/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdminv.h"

TfdmInv *fdmInv = nullptr;

TfdmInv::TfdmInv() = default;
