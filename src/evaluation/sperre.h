#pragma once

// Sets one of the main window's blocks to 1 while it lives and back to 0 afterwards, also when
// an error ends the work early.
class Sperre {
public:
    explicit Sperre(short& sperre) : m_sperre(sperre) { m_sperre = 1; }
    ~Sperre() { m_sperre = 0; }
    Sperre(const Sperre&) = delete;
    Sperre& operator=(const Sperre&) = delete;

private:
    short& m_sperre;
};
