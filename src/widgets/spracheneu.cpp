/*
 * Lets the operator pick a language from a list and stores its number in the shared `sprache` when
 * the button is pressed. The first row is selected from the start, and each showing sets anew
 * whether Enter confirms. Closing the dialog otherwise leaves the number as it was.
 */
#include "widgets/spracheneu.h"

#include "frame/sprachwerte.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The order is part of the stored value: an entry put in before others shifts their numbers.
const QStringList Spracheneu::sprachen = {
    QStringLiteral("Deutsch"),  QStringLiteral("English"),  QStringLiteral("Français"),
    QStringLiteral("Italiano"), QStringLiteral("Magyar"),   QStringLiteral("Cesky"),
    QStringLiteral("Eesti"),    QStringLiteral("Latviesu"), QStringLiteral("Lietuvos")};

Spracheneu::Spracheneu(QWidget* parent)
    : QDialog(parent), lstsprachen(new QListWidget), cmdok(new QPushButton(QStringLiteral("&Ok"))),
      SSPanel1(new QFrame) {
    setObjectName(QStringLiteral("spracheneu"));
    setWindowTitle(QStringLiteral("Sprache auswählen / Select Language"));
    lstsprachen->setObjectName(QStringLiteral("lstsprachen"));
    cmdok->setObjectName(QStringLiteral("cmdok"));
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Raised);

    auto* panel = new QVBoxLayout(SSPanel1);
    panel->addWidget(lstsprachen);
    panel->addWidget(cmdok, 0, Qt::AlignHCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSPanel1);

    lstsprachen->addItems(sprachen);
    lstsprachen->setCurrentRow(0);
    connect(cmdok, &QPushButton::clicked, this, &Spracheneu::cmdok_Click);
    setFixedSize(260, 250);
}

void Spracheneu::showEvent(QShowEvent* ereignis) {
    QDialog::showEvent(ereignis);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Enter confirms the choice only while Enter is not the move-to-next-field key.
    cmdok->setDefault(sprache.entertaste == 0);
    // Qt's dialog makes an auto-default button the default by itself, so clearing only the default
    // would still let Enter confirm.
    cmdok->setAutoDefault(sprache.entertaste == 0);
    lstsprachen->setFocus();
}

void Spracheneu::cmdok_Click() {
    // Rows count from 0, the numbers from 1: Deutsch in row 0 is stored as 1, Lietuvos in row 8 as
    // 9.
    sprache.sprachnummer = short(lstsprachen->currentRow() + 1);
    accept();
}

#include "moc_spracheneu.cpp"
