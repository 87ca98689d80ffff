#pragma once

#include <QKeyEvent>

// The key event that a key handler's changed code stands for: the same press with the new key,
// and its character as typed (lower case when the original was).
QKeyEvent ersatztaste(const QKeyEvent& ereignis, int taste);
