#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QStringList>

class QMessageBox;

// Message boxes as the user meets them: while this lives, every box of the message service shows
// for real, modal over its window, and takes the focus from it. Once a box is shown and active,
// the next queued key is typed into the widget of the box that has the focus (Return takes the
// default button, Esc the cancelling one). A box with no key queued is closed with Esc and
// counted as unexpected, so that a test never hangs on one. Once a box has gone, the window under
// it becomes active again, as most window managers make it; some give the focus to no window, and
// the keys then go to the window under the pointer, which stays inactive.
enum class Fensterverwaltung { GibtFokusZurueck, GibtFokusNiemandem };

class Meldungsantworten : public QObject {
public:
    explicit Meldungsantworten(Fensterverwaltung verwaltung = Fensterverwaltung::GibtFokusZurueck);
    ~Meldungsantworten() override;

    void antworten(int taste);
    // Queued as a key: the box stands, unanswered, until stehendeBeantworten.
    static constexpr int stehenLassen = -1;
    // Whether a box left standing is shown, and the key that answers it.
    bool steht() const;
    void stehendeBeantworten(int taste);
    // Boxes shown and not yet gone, other than one left standing.
    int unbeantwortet() const { return m_gezeigt - (steht() ? 1 : 0); }
    // The texts of the boxes shown, in order.
    const QStringList& texte() const { return m_texte; }
    // The texts of each box's buttons as the operator reads them, in the order the box has them.
    const QList<QStringList>& knoepfe() const { return m_knoepfe; }
    // Boxes that came with no key queued for them.
    int unerwartet() const { return m_unerwartet; }
    // Queued keys that no box has taken yet.
    qsizetype offen() const { return m_tasten.size(); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void beantworten(QMessageBox* box, int versuch);
    void tippen(QMessageBox* box, int taste);

    Fensterverwaltung m_verwaltung;
    QQueue<int> m_tasten;
    QStringList m_texte;
    QList<QStringList> m_knoepfe;
    int m_unerwartet = 0;
    QPointer<QMessageBox> m_stehend;
    int m_gezeigt = 0;
};

// Lets the deferred steps of the event loop run (a focus sent back, a list closed), as the
// program's loop runs them between two things the user does: a box that waits for no event loop
// of its own is answered meanwhile.
void ereignisseAbarbeiten();

// The key of a box's Ja button, in the language its buttons are shown in: a question that takes
// Nein by default is answered Ja with it.
int jaTaste();
