#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// While it lives, the lines the program writes to the standard error output through Qt's
// warnings are kept here as well, for the cases where the event log cannot take them.
class Warnungen {
public:
    Warnungen() {
        zeilen().clear();
        s_vorher = qInstallMessageHandler(&mitschreiben);
    }
    ~Warnungen() { qInstallMessageHandler(s_vorher); }
    Warnungen(const Warnungen&) = delete;
    Warnungen& operator=(const Warnungen&) = delete;

    const QStringList& geschrieben() const { return zeilen(); }

private:
    static QStringList& zeilen() {
        static QStringList z;
        return z;
    }
    static void mitschreiben(QtMsgType art, const QMessageLogContext& ort, const QString& text) {
        if (art == QtWarningMsg) zeilen() << text;
        if (s_vorher) s_vorher(art, ort, text);
    }

    static inline QtMessageHandler s_vorher = nullptr;
};
