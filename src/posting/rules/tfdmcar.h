#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmcar
{
public:
    Tfdmcar();
};

extern Tfdmcar *fdmcar;
