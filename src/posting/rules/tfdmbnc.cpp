/*
 * Global pointer to this posting module, null until something assigns it.
 */
#include "posting/rules/tfdmbnc.h"

Tfdmbnc *fdmbnc = nullptr;

Tfdmbnc::Tfdmbnc() = default;
