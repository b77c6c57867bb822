/*
 * Lets the operator edit the rig settings on a copy. The constructor fills the widgets from the
 * settings passed in, the search text narrows the model list through ModelList, and accept() reads
 * the widgets back, checks them and stores the result in m_chosen. Until that check passes,
 * chosen() still returns what the dialog was opened with.
 */
#include "rig/FrmRig.h"

#include "rig/ModelList.h"
#include "rig/RigModels.h"
#include "ui_FrmRig.h"

#include <QListWidget>
#include <QPushButton>
#include <cmath>

using ModelList::kModelRole;

FrmRig::FrmRig(const RigSettings& current, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::FrmRig>()), m_chosen(current)
{
    m_ui->setupUi(this);
    // Closing destroys the dialog, so a pointer kept to it must notice that; RigControl holds a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // Filled before currentItemChanged is connected, so preselecting the stored model cannot put a
    // proposed address into the port field.
    ModelList::fill(*m_ui->lstRigModels, RigModels::all(), current.model);

    m_ui->chkRigEnabled->setChecked(current.enabled);
    m_ui->txtRigPort->setText(current.port);
    m_ui->cboRigSpeed->addItem(tr("the model's own"), 0);
    for (int baud : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        m_ui->cboRigSpeed->addItem(QString::number(baud), baud);
    // findData gives -1 for a stored speed that is not in the list, and the first entry, whose
    // data is 0, is selected instead.
    const int speed = m_ui->cboRigSpeed->findData(current.speed);
    m_ui->cboRigSpeed->setCurrentIndex(speed >= 0 ? speed : 0);
    m_ui->spnRigPoll->setValue(current.pollMs / 1000.0);

    connect(m_ui->txtRigSearch, &QLineEdit::textChanged, this, &FrmRig::filter);
    connect(m_ui->lstRigModels, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // A rigctld on the network is reached at host:port; propose the daemon's usual one.
        if (item && item->data(kModelRole).toInt() == RigModels::netRigctlModel() &&
            m_ui->txtRigPort->text().isEmpty())
            m_ui->txtRigPort->setText(QStringLiteral("localhost:4532"));
        m_ui->labRigError->clear();
    });
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &FrmRig::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &FrmRig::reject);
}

FrmRig::~FrmRig() = default;

void FrmRig::filter(const QString& text)
{
    ModelList::filter(*m_ui->lstRigModels, text);
}

int FrmRig::pickedModel() const
{
    return ModelList::picked(*m_ui->lstRigModels);
}

void FrmRig::accept()
{
    // Starts from the earlier settings, so the stored model survives when the list has no pick and
    // the rig is disabled.
    RigSettings s = m_chosen;
    s.enabled = m_ui->chkRigEnabled->isChecked();
    s.port = m_ui->txtRigPort->text().trimmed();
    s.speed = m_ui->cboRigSpeed->currentData().toInt();
    // Rounded, since the product can fall just under a whole number and a plain cast would lose a
    // millisecond; 1.5 s gives 1500.
    s.pollMs = int(std::lround(m_ui->spnRigPoll->value() * 1000));
    const int model = pickedModel();
    if (model != 0)
        s.model = model;

    // Only an enabled rig is checked, so control can be switched off with an incomplete port or no
    // model. With a pick, find() has a result, because the list was filled from the same models.
    if (s.enabled) {
        const QString search = m_ui->txtRigSearch->text().trimmed();
        QString problem;
        if (model == 0 && ModelList::allDigits(search))
            problem = tr("Hamlib knows no rig model %1.").arg(search);
        else if (model == 0)
            problem = tr("Choose the rig model from the list.");
        else
            problem = RigPortProblem(RigModels::find(model)->port, s.port);
        if (!problem.isEmpty()) {
            m_ui->labRigError->setText(problem);
            return;
        }
    }
    // Stored before the base class emits accepted(), whose handler in RigControl reads chosen().
    m_chosen = s;
    QDialog::accept();
}
