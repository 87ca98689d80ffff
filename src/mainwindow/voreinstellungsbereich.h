#pragma once

#include <QObject>
#include <array>
#include <functional>

class Nachschlagesteuerung;
class Panel3D;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QString;
class QWidget;
class Textfeld;

// The editor's fields in which the presets show, which the window holds and hands in.
struct Vorgabefelder {
    // The pickers of article, address, field, assignment and vehicles 1 to 3.
    std::function<std::array<Nachschlagesteuerung*, 7>()> picker;
    // The tare fields of vehicles 1 to 3.
    std::function<std::array<Textfeld*, 3>()> taren;
    // The box that says whether the weighing takes the vehicles' tares.
    std::function<QCheckBox*()> leergewicht;
    // The window's wait for another program's lock (see Editorbereich::sperreAbwarten); without
    // it, the lock error is the clearing's failure.
    std::function<void(const QString& datei, const char* texte, const QString& was,
                       std::function<bool()> schreiben, std::function<void(bool)> danach)>
        sperreAbwarten = {};
};

// The presets on the main window (src/presets holds their logic): on the weighing tab the frame
// with the indicator of settings presets and the buttons that open the presets window and clear
// the presets, and below it the panel of a logged-in radio transmitter; and the display that
// shows in the editor's fields what the next weighing takes, in the colour of its source. The
// frame and the panel stand on the page apart, each at the page's foot, which holds them.
class Voreinstellungsbereich : public QObject {
public:
    Voreinstellungsbereich(QWidget* seite, Vorgabefelder felder, QObject* parent = nullptr);

    QGroupBox* FraZuordnung() const { return m_FraZuordnung; }
    Panel3D* panvv() const { return m_panvv; }
    Panel3D* panvfunk() const { return m_panvfunk; }
    QPushButton* cmdvor() const { return m_cmdvor; }
    QPushButton* cmdvorl() const { return m_cmdvorl; }

    // Shows in the lookup fields what the next weighing takes, each in its source's colour, with
    // the vehicles' tares, the tare flag and the transmitter panel. A failing step is passed over.
    void voreinstellungenanzeigen();
    // Colours panvv by whether any preset differs from the first records.
    void voreinstellungfarbe();
    // Writes the first records' keys as presets, without a question, and recolours panvv; under
    // another program's lock once the file is free.
    void cmdvorl_Click();
    // Edit mode: the lookup fields without presets' colours and the transmitter panel hidden.
    void voreinstellungenAusblenden();
    void senderpanelVerbergen();
    // In edit mode the frame's caption names the weighing in the editor.
    void titelSetzen(const QString& titel);
    // The transmitter panel at the page's foot, the frame above it.
    void amFussLegen(int fuss);

private:
    // Opens the presets window; its save recolours panvv.
    void cmdvor_Click();
    // The colour of the window's buttons, which a field without a preset shows.
    QColor knopfflaeche() const;

    Vorgabefelder m_felder;
    QGroupBox* m_FraZuordnung = nullptr;
    Panel3D* m_panvv = nullptr;
    Panel3D* m_panvfunk = nullptr;
    QPushButton* m_cmdvor = nullptr;
    QPushButton* m_cmdvorl = nullptr;
};
