#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmfact
{
public:
    Tfdmfact();
};

extern Tfdmfact *fdmfact;
