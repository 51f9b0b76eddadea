#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmbnc
{
public:
    Tfdmbnc();
};

extern Tfdmbnc *fdmbnc;
