/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmfact.h"

Tfdmfact *fdmfact = nullptr;

Tfdmfact::Tfdmfact() = default;
