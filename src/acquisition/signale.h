#pragma once

// The traffic light of the configured kind, with the main window's two mirror lamps. The caller
// learns nothing about success; the lamps show what was sent or acknowledged.
void ampelaus();
void ampelgruen();
void ampelrot();
void ampelbeide();
