#include "data/tfdmter.h"

Tfdmter *fdmter = nullptr;

Tfdmter::Tfdmter() = default;
