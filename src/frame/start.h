#pragma once

// The template check: without kelon.neu in the program folder a message and the early stop.
void kontrollevorlage();

// The early stop: writes "0" CR LF to Status.dat in the program folder and ends the program at
// once, without any window's close handling.
[[noreturn]] void programmbeenden();
