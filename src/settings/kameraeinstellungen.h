#pragma once

class Kamerafenster;
class QLineEdit;
class QWidget;

// The buttons on the camera page of the settings window, apart from that window.
namespace kameraeinstellung {

// Format, source and compression: the operator confirms first (Yes/No, No the default), then
// the capture driver's dialog opens on the capture window; without one nothing opens.
void cmdformat_Click(Kamerafenster* kamera);
void cmdquelle_Click(Kamerafenster* kamera);
void cmdkomprimierung_Click(Kamerafenster* kamera);

// The picture folder: the folder dialog's choice goes into the field as chosen, trimmed, with
// its case (on this system a folder's case is part of its name). A cancelled dialog shows a
// message and keeps the field.
void cmdwiegungen_Click(QWidget* besitzer, QLineEdit* txtbildordner);

} // namespace kameraeinstellung
