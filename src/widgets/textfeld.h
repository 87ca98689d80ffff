#pragma once

#include <QLineEdit>

// A text field with the old control's free text property (the tag) and a back colour that
// shows a state.
class Textfeld : public QLineEdit {
    Q_OBJECT
public:
    explicit Textfeld(QWidget* parent = nullptr);

    const QString& tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    QColor hintergrund() const;
    void setHintergrund(const QColor& farbe);

private:
    QString m_tag;
};
