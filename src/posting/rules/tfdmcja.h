#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmcja
{
public:
    Tfdmcja();
};

extern Tfdmcja *fdmcja;
