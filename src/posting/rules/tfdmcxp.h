#pragma once

// Posting data module; created at start-up and kept until the program ends.
class Tfdmcxp
{
public:
    Tfdmcxp();
};

extern Tfdmcxp *fdmcxp;
