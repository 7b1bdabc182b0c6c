#include "controls/widgets/NImage.h"

#include "controls/widgets/ControlRunner.h"
#include "controls/PlaceholderText.h"
#include "controls/widgets/PropertyRows.h"
#include "controls/SimpleTimer.h"

#include <QPainter>

const TPropertyTable &TNImage::PropertyTable()
{
    static const TPropertyTable table = [] {
        TPropertyTable rows = TWebImage::PropertyTable();
        rows << PropertyRows::Text("Imagem") << PropertyRows::Integer("Intervalo", 0);
        return rows;
    }();
    return table;
}

TNImage::TNImage(QWidget *parent) : TWebImage(parent) {}

TNImage::~TNImage()
{
    StopCamera();
}

void TNImage::SetImagem(const QString &address)
{
    if (address == m_imagem || address.isEmpty())
        return;
    m_imagem = address;
    if (!Loading())
        SetURL(address);
}

void TNImage::SetIntervalo(int ms)
{
    if (ms == m_intervalo)
        return;
    m_intervalo = ms;
    if (m_timer)
        m_timer->SetInterval(quint32(qMax(ms, 0)));
}

void TNImage::SetCommonDefaults()
{
    m_running = false;
    SetPicturePosition(TPicturePosition::bpStretched);
    if (m_intervalo == 0)
        SetIntervalo(DefaultInterval);
}

void TNImage::InitDefaults()
{
    SetCommonDefaults();
    if (width() <= 10 && height() <= 10)
        resize(60, 60);
}

void TNImage::InitAfterLoad()
{
    SetCommonDefaults();
    m_definitionTextPending = true;
    update();
}

void TNImage::StartCamera()
{
    m_running = true;
    SetURL(m_imagem);
    if (m_timer) {
        // Started again after a stop: refreshing resumes.
        m_timer->SetEnabled(true);
        return;
    }
    if (m_intervalo < MinimumInterval)
        m_intervalo = DefaultInterval;
    m_timer = std::make_unique<TSimpleTimer>(quint32(m_intervalo), [this](TSimpleTimer *) { RefreshTick(); });
    m_timer->SetUserData(this);
    m_timer->SetEnabled(true);
}

void TNImage::StopCamera()
{
    m_running = false;
    if (m_timer && m_timer->Enabled())
        m_timer->SetEnabled(false);
}

void TNImage::RefreshTick()
{
    if (m_running && !m_imagem.isEmpty())
        Atualizar();
}

void TNImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintPicture(painter);
    PaintOrderBadge(painter);
    if (m_definitionTextPending) {
        // Shown by one paint only, over everything else, and painted over
        // by the next one, which comes on its own: however many paints the
        // window system sends after a load (one when an undo rebuilds the
        // screen), the camera ends showing its box and its order badge.
        m_definitionTextPending = false;
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
        const QFont font = PlaceholderFont(this->font(), 7);
        if (m_imagem.isEmpty())
            PaintPlaceholder(painter, rect(), font, QStringLiteral("Não definida"), QString(), this->font());
        else
            PaintPlaceholder(painter, rect(), font, QStringLiteral("Imagem definida:"), m_imagem, this->font());
    }
}

void TNImage::LoadRecord(const TCamera &record, const ControlRecordContext &context)
{
    ShowRecordBounds(record, context);
    // Only stored: nothing is fetched while designing.
    StoreImagem(record.imagem);
    SetIntervalo(record.intervalo);
    InitAfterLoad();
}

void TNImage::StoreRecord(TCamera &record, const ControlRecordContext &context) const
{
    StoreRecordBounds(record, context);
    record.imagem = Imagem();
    record.intervalo = Intervalo();
}

void TNImage::StartRunning(ControlRunner &)
{
    StartCamera();
}

void TNImage::ApplyPrototypeSettings()
{
    resize(9, 50);
    SetAutoSize(false);
    SetPicturePosition(TPicturePosition::bpTopLeft);
    SetIntervalo(0);
}
