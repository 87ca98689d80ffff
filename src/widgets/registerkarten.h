#pragma once

#include <QSize>
#include <QTabWidget>
#include <optional>

// A tab widget that lays out its tab bar and pages anew only when a layout request changes their
// room: Qt's tab widget repaints itself whole on every request, and every caption, icon or label
// that changes on a page sends one up through it (a row change of the weighings list does).
class Registerkarten : public QTabWidget {
public:
    using QTabWidget::QTabWidget;

protected:
    bool event(QEvent* ereignis) override;

private:
    // What the layout of the tab bar and the pages, and the room the parent gives, follow from.
    struct Masse {
        QSize groesse;
        QSize hinweis;
        QSize mindestens;
        QSize reiter;
        bool operator==(const Masse&) const = default;
    };
    Masse masse() const;

    std::optional<Masse> m_gelegt; // at the last layout request that was carried out
};
