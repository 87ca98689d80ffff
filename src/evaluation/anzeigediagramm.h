#pragma once

// Draws the curve diagram of the current axle of the main window's axle view and stores the
// axle's quality figures with its verdict Ok; sets achsefehler to 1 when the axle meets every
// quality criterion and leaves the failed criteria in diagrammtext. Does nothing while the main
// window is hidden or the axle view is empty.
void AnzeigeDiagramm();
