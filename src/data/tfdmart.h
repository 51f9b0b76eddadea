#pragma once

// Data module of articles. One instance, `fdmArt`.
class TfdmArt
{
public:
    TfdmArt();
};

extern TfdmArt *fdmArt;
