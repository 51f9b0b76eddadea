#pragma once

// Posting data module; created at start-up and kept until the program ends.
class TfdmInv
{
public:
    TfdmInv();
};

extern TfdmInv *fdmInv;
