/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmcmp.h"

Tfdmcmp *fdmcmp = nullptr;

Tfdmcmp::Tfdmcmp() = default;
