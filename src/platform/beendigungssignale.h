#pragma once

#include <functional>

// SIGTERM, SIGHUP and SIGINT, and in a program with windows the session manager's request to save
// before a logout, end the program in order: the handler only writes a byte into a pipe, whose
// reading end calls beenden from the event loop, where windows and files may be touched. Later
// signals while beenden runs are dropped.
void beendigungssignaleLeiten(std::function<void()> beenden);
