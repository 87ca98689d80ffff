#pragma once

#include <functional>

class Datensatzgruppe;
class QWidget;

// Fields of a page that another part of the program owns (the transmitter's kind, key,
// direction and presets): shown below the page's own fields, loaded, checked and written with
// the record.
class Seitenzusatz {
public:
    virtual ~Seitenzusatz() = default;

    // The fields, laid out in one widget under "Allgemeine Daten".
    virtual QWidget* felder() = 0;
    // Where Enter in the page's last field goes on; the fields end the chain themselves.
    virtual QWidget* erstesFeld() = 0;
    // Raises the row's errors; the page reports them as a failed load.
    virtual void laden(const Datensatzgruppe& zeile) = 0;
    // Another program wrote the row shown: each field the operator has not changed shows the
    // stored value. True when one he changed was written there too: his input stays, and the
    // page asks whether to keep it.
    virtual bool nachfuehren(const Datensatzgruppe& zeile) = 0;
    virtual void neu() = 0;
    // Whether a field differs from what the last load showed.
    virtual bool geaendert() const = 0;
    // After the page's own checks; false once a field was refused.
    virtual bool kontrollieren() = 0;
    // What a save writes into the row being edited or added. Everything the write needs is
    // gathered here, so that a failure (no current row in a lookup list) raises before the row
    // is touched.
    // While browsing, only the columns whose field was changed are written.
    virtual std::function<void(Datensatzgruppe&)> schreiber() = 0;
    // The last write has stored what the fields show.
    virtual void gespeichert() = 0;
    virtual void freigeben(bool an) = 0;
};
