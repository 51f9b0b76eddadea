#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmcmp
{
public:
    Tfdmcmp();
};

extern Tfdmcmp *fdmcmp;
