/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmcja.h"

Tfdmcja *fdmcja = nullptr;

Tfdmcja::Tfdmcja() = default;
