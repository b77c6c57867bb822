/*
 * Lets the operator edit the rotator settings on a copy, including whether the antenna follows.
 * The constructor loads the widgets, ModelList fills, narrows and reads the model list, and
 * accept() checks the input before m_chosen takes it. The port check is the one the rig dialog
 * uses, with its network message reworded for rotctld.
 */
#include "rig/FrmRotator.h"

#include "rig/ModelList.h"
#include "rig/RigRules.h"
#include "rig/RotatorLibrary.h"
#include "ui_FrmRotator.h"

#include <QListWidget>
#include <QPushButton>

using ModelList::kModelRole;

FrmRotator::FrmRotator(const RotatorSettings& current, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FrmRotator>()), m_chosen(current)
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Filled before currentItemChanged is connected, so preselecting the stored model proposes no
    // address.
    ModelList::fill(*m_ui->lstRotModels, RotatorModels::all(), current.model);

    m_ui->chkRotEnabled->setChecked(current.enabled);
    m_ui->chkRotFollow->setChecked(current.follow);
    m_ui->txtRotPort->setText(current.port);
    m_ui->cboRotSpeed->addItem(tr("the model's own"), 0);
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        m_ui->cboRotSpeed->addItem(QString::number(baud), baud);
    // A stored speed missing from the list gives -1 here and falls back to the first entry, whose
    // data is 0.
    const int speed = m_ui->cboRotSpeed->findData(current.speed);
    m_ui->cboRotSpeed->setCurrentIndex(speed >= 0 ? speed : 0);

    connect(m_ui->txtRotSearch, &QLineEdit::textChanged, this, &FrmRotator::filter);
    connect(m_ui->lstRotModels, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // A rotctld on the network is reached at host:port; propose the daemon's usual one.
        if (item && item->data(kModelRole).toInt() == RotatorModels::netRotctlModel() &&
            m_ui->txtRotPort->text().isEmpty())
            m_ui->txtRotPort->setText(QStringLiteral("localhost:4533"));
        m_ui->labRotError->clear();
    });
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &FrmRotator::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &FrmRotator::reject);
}

FrmRotator::~FrmRotator() = default;

void FrmRotator::filter(const QString& text)
{
    ModelList::filter(*m_ui->lstRotModels, text);
}

int FrmRotator::pickedModel() const
{
    return ModelList::picked(*m_ui->lstRotModels);
}

// Builds the new settings in a local copy and returns early on a problem, which leaves the dialog
// open and m_chosen untouched. A disabled rotator skips the checks.
void FrmRotator::accept()
{
    RotatorSettings s = m_chosen;
    s.enabled = m_ui->chkRotEnabled->isChecked();
    s.follow = m_ui->chkRotFollow->isChecked();
    s.port = m_ui->txtRotPort->text().trimmed();
    s.speed = m_ui->cboRotSpeed->currentData().toInt();
    const int model = pickedModel();
    // 0 means no visible line is current; the model set earlier is then kept, which matters when
    // the rotator is disabled.
    if (model != 0)
        s.model = model;

    if (s.enabled) {
        const QString search = m_ui->txtRotSearch->text().trimmed();
        QString problem;
        // Digits in the search with no pick mean that no listed model has that number, so the
        // message names it instead of asking for a choice.
        if (model == 0 && ModelList::allDigits(search))
            problem = tr("Hamlib knows no rotator model %1.").arg(search);
        else if (model == 0)
            problem = tr("Choose the rotator model from the list.");
        else
            problem = RigPortProblem(RotatorModels::find(model)->port, s.port);
        // RigPortProblem words its network message for rigctld and port 4532. The match is on the
        // daemon's name, so that name has to stay in the message and in its translations for this
        // replacement to work.
        if (problem.contains(QLatin1String("rigctld")))
            problem = tr("Give the rotctld address as host:port, for example localhost:4533.");
        if (!problem.isEmpty()) {
            m_ui->labRotError->setText(problem);
            return;
        }
    }
    // Must precede QDialog::accept(), which emits accepted(): a handler calling chosen() there
    // gets the new values.
    m_chosen = s;
    QDialog::accept();
}
