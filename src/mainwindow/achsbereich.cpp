// The axle pane's controls and their places on the tab.
#include "mainwindow/achsbereich.h"

#include "mainwindow/diagrammbild.h"
#include "widgets/datengitter.h"

#include <QBoxLayout>
#include <QCheckBox>

Achsbereich::Achsbereich(Datenbestand& daten, Umgebung umgebung, QWidget* parent)
    : QWidget(parent), daten(daten), m_umgebung(std::move(umgebung)),
      m_picDiagramm(new Diagrammbild), m_chkeckenanzeigen(new QCheckBox(QStringLiteral("Ecken"))),
      m_chkseitenanzeigen(new QCheckBox(QStringLiteral("Seiten"))) {
    m_picDiagramm->setObjectName(QStringLiteral("picDiagramm"));
    m_chkeckenanzeigen->setObjectName(QStringLiteral("chkeckenanzeigen"));
    m_chkseitenanzeigen->setObjectName(QStringLiteral("chkseitenanzeigen"));
    connect(m_chkeckenanzeigen, &QCheckBox::clicked, this, [this] { AnzeigeDiagramm(); });
    connect(m_chkseitenanzeigen, &QCheckBox::clicked, this, [this] { AnzeigeDiagramm(); });
    // The axle grid takes the tab's whole width, so that its method column shows its names
    // whole beside the figures; the points of the axle stand beside its curve.
    achsgitterEinrichten();
    auto* kurve = new QVBoxLayout(this);
    auto* diagramm = new QHBoxLayout;
    diagramm->addWidget(m_picDiagramm, 1);
    diagramm->addWidget(m_grdmesswerte);
    kurve->addLayout(diagramm, 1);
    auto* spuren = new QHBoxLayout;
    spuren->addWidget(m_chkeckenanzeigen);
    spuren->addWidget(m_chkseitenanzeigen);
    spuren->addStretch();
    kurve->addLayout(spuren);
    kurve->addWidget(m_grdgewichte, 1);
    diagrammmarkierungVerbinden();
}
