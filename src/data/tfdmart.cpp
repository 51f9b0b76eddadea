/*
 * Defines the global fdmArt, null until set, and its default constructor.
 */
#include "data/tfdmart.h"

TfdmArt *fdmArt = nullptr;

TfdmArt::TfdmArt() = default;
