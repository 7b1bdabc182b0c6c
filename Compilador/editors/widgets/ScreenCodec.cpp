#include "editors/widgets/ScreenCodec.h"

#include "controls/widgets/BatteryMonitor.h"
#include "controls/widgets/FeedBackTrackBar.h"
#include "controls/widgets/KivWebBrowserPanel.h"
#include "controls/widgets/NImage.h"
#include "controls/widgets/PNGButton.h"
#include "controls/widgets/PNGFeedBack.h"
#include "controls/widgets/SimpleClock.h"
#include "controls/widgets/WebMonitor.h"
#include "core/model/ModelHelpers.h"
#include "core/model/ModelRoutines.h"
#include "core/model/PictureResize.h"
#include "core/util/FileRoutines.h"
#include "designer/DsnNaming.h"
#include "designer/widgets/DsnStage.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString DefaultFontName = QStringLiteral("Arial");
// A picture file this small holds no picture.
constexpr qint64 MinimumPictureBytes = 9;

QString FontNameOrDefault(const QString &name)
{
    return name.isEmpty() ? DefaultFontName : name;
}

int ClampToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Record names are file names inside the pictures folder; anything that
// could reach outside it is not read.
bool IsBareFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

template <class T>
bool IsExactly(const QObject *object)
{
    return object && object->metaObject() == &T::staticMetaObject;
}

// The stage's screen objects of one class, in component order.
template <class T>
QList<T *> ObjectsOf(const TDsnStage *stage, bool storableOnly)
{
    QList<T *> found;
    if (!stage)
        return found;
    const QList<T *> all = stage->findChildren<T *>();
    for (T *control : all) {
        if (IsExactly<T>(control) && (!storableOnly || IsStorableScreenObject(control)))
            found.append(control);
    }
    return found;
}

// Sorted by order index when the stored order can be trusted.
template <class T>
void SortByOrder(QList<T *> &controls)
{
    const TScreenControlList asControls(controls.cbegin(), controls.cend());
    if (!HasDistinctOrder(asControls))
        return;
    std::stable_sort(controls.begin(), controls.end(),
                     [](const T *a, const T *b) { return CompareOrder(a, b) < 0; });
}

// Left, top, width and height in device pixels.
template <class R>
void StoreBounds(const TScreenCodec &codec, const TScreenControl *control, R &record)
{
    record.left = codec.UnscaleFromZoom(control->Left());
    record.top = codec.UnscaleFromZoom(control->Top());
    record.width = codec.UnscaleFromZoom(control->Width());
    record.height = codec.UnscaleFromZoom(control->Height());
}

// Object id and id of the holding screen, under the names each record uses.
template <class R>
void StoreIds(const TScreenControl *control, R &record)
{
    if constexpr (requires { record.numeroseed; }) {
        record.numeroseed = control->ObjectId();
        record.seedjanela = control->ScreenId();
    } else if constexpr (requires { record.janela; }) {
        record.seed = control->ObjectId();
        record.janela = control->ScreenId();
    } else {
        record.seed = control->ObjectId();
        record.wseed = control->ScreenId();
    }
}

template <class R>
void LoadIds(TScreenControl *control, const R &record)
{
    if constexpr (requires { record.numeroseed; }) {
        control->SetObjectId(record.numeroseed);
        control->SetScreenId(record.seedjanela);
    } else if constexpr (requires { record.janela; }) {
        control->SetObjectId(record.seed);
        control->SetScreenId(record.janela);
    } else {
        control->SetObjectId(record.seed);
        control->SetScreenId(record.wseed);
    }
}

// Order index and component name, then the record joins its array.
template <class R>
int AppendRecord(QList<R> &records, R &record, const TScreenControl *control, int handle)
{
    record.handle = handle;
    if constexpr (requires { record.name; })
        record.name = control->objectName();
    else
        record.nome = control->objectName();
    records.append(record);
    return int(records.size() - 1);
}

} // namespace

bool IsScreenObject(const QObject *object)
{
    return IsExactly<TPNGButton>(object) || IsExactly<TPNGFeedBack>(object) || IsExactly<TFeedBackTrackBar>(object)
        || IsExactly<TNImage>(object) || IsExactly<TKivWebBrowserPanel>(object) || IsExactly<TSimpleClock>(object)
        || IsExactly<TBatteryMonitor>(object) || IsExactly<TWebMonitor>(object);
}

bool IsStorableScreenObject(const QWidget *widget)
{
    return IsScreenObject(widget) && widget->height() >= MinimumStoredExtent
        && widget->width() >= MinimumStoredExtent;
}

QString ScreenEditorCaption(const TMenu_Geral &menus, int menuIndex, const TJanelas &screen)
{
    if (menuIndex < 0 || menuIndex >= menus.size())
        return screen.nome;
    return menus[menuIndex].nome + QStringLiteral(" | ") + screen.nome;
}

TScreenCodec::TScreenCodec(TDsnStage *stage, QWidget *owner)
    : m_stage(stage), m_owner(owner ? owner : static_cast<QWidget *>(stage))
{
}

void TScreenCodec::SetZoomFactor(double factor)
{
    m_zoomFactor = (std::isfinite(factor) && factor > 0.0) ? factor : 1.0;
}

void TScreenCodec::SetImagesFolder(const QString &folder)
{
    m_imagesFolder = folder;
    if (!m_imagesFolder.isEmpty() && !m_imagesFolder.endsWith(QLatin1Char('/')))
        m_imagesFolder += QLatin1Char('/');
}

int TScreenCodec::ScaleToZoom(int length) const
{
    if (m_zoomFactor == 1.0)
        return length;
    return ClampToInt(RoundToInt(double(length) * m_zoomFactor));
}

int TScreenCodec::UnscaleFromZoom(int length) const
{
    if (m_zoomFactor == 1.0)
        return length;
    return ClampToInt(RoundToInt(double(length) / m_zoomFactor));
}

void TScreenCodec::ScalePngToZoom(QImage &picture) const
{
    if (m_zoomFactor != 1.0)
        ResizePNG(picture, m_zoomFactor);
}

QImage TScreenCodec::LoadPicture(const QString &name) const
{
    if (!IsBareFileName(name))
        return {};
    const QString path = m_imagesFolder + name;
    if (FileSizeOf(path) < MinimumPictureBytes)
        return {};
    QImage picture;
    if (!picture.load(path, "PNG"))
        return {};
    ScalePngToZoom(picture);
    return picture;
}

QString TScreenCodec::NewComponentName(const QString &prefix, qsizetype storedCount) const
{
    for (qsizetype number = storedCount;; ++number) {
        const QString name = prefix + QString::number(number);
        if (!OwnerHasComponent(m_owner, name))
            return name;
    }
}

// ---------------------------------------------------------------- loading

void TScreenCodec::SetBounds(TScreenControl *control, int left, int top, int width, int height) const
{
    control->setGeometry(ScaleToZoom(left), ScaleToZoom(top), ScaleToZoom(width), ScaleToZoom(height));
}

void TScreenCodec::PlaceControl(TScreenControl *control, const QString &prefix, qsizetype storedCount,
                                const QString &hintLabel, bool hintShown, int handle)
{
    control->setObjectName(NewComponentName(prefix, storedCount));
    const QString hint = hintLabel + control->objectName();
    // No hint is shown on a designed screen unless the kind asks for it.
    control->setToolTip(hintShown ? hint : QString());
    control->SetShowHint(hintShown);
    control->SetOrderIndex(handle);
}

TPNGButton *TScreenCodec::CreateButton(const TBotoes &record, const TMenu_Geral &menus)
{
    auto *control = new TPNGButton(m_stage);
    PlaceControl(control, ScreenObjectPrefix::Button, m_storedCopy.botoes.size(), QStringLiteral("Botao: "), true,
                 record.handle);
    LoadIds(control, record);
    // The kind first: a changed kind resets the single command.
    control->SetComando(IntToAcao(record.acao));
    control->SetFuncao(record.funcao);
    control->SetSubFuncao(record.subfuncao);
    control->SetPntCena(record.pntcena);
    control->SetModulo(record.modulo);
    control->SetContinuo(record.continuo);
    control->SetTipo(record.tipo);
    // A screen command shows its target's current name.
    if (control->Comando() == TAcao::Telas && record.pntcena != -1)
        control->SetDescricao(ScreenLabelById(menus, record.pntcena));
    else
        control->SetDescricao(record.descricao);
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetButtonStyle(IntToPNGButtonStyle(record.style));
    control->SetButtonLayout(IntToPNGButtonLayout(record.layout));
    control->SetImagemP(record.imagem);
    const QImage picture = LoadPicture(record.imagem);
    if (!picture.isNull())
        control->SetImageNormal(picture);
    control->SetColor(record.color);
    control->SetCaption(record.caption);
    control->SetFontColor(record.fontcolor);
    control->SetFontSize(ScaleToZoom(record.fontsize));
    control->SetFontType(FontNameOrDefault(record.fonttype));
    control->SetZentFuncoes(record.acoes);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TPNGFeedBack *TScreenCodec::CreateFeedbackButton(const TBotoesFB &record)
{
    auto *control = new TPNGFeedBack(m_stage);
    PlaceControl(control, ScreenObjectPrefix::FeedbackButton, m_storedCopy.botoesfb.size(), QStringLiteral("Botao: "),
                 true, record.handle);
    LoadIds(control, record);
    // The channel before the monitoring text: the text is kept for a
    // free-text binding only.
    control->SetCanalP(record.canal);
    control->SetModuloIndex(record.moduloidx);
    control->SetTipoP(record.tipo);
    control->SetModuloP(record.modulo);
    control->SetFeedBackMode(IntToFeedBack(record.fbstyle));
    control->SetMonitoramento(record.monitoramento);
    control->SetTextoOn(record.textoon);
    control->SetTextoOff(record.textoff);
    control->SetImagemOnP(record.imagemon);
    control->SetImagemOffP(record.imagemoff);
    const QImage on = LoadPicture(record.imagemon);
    if (!on.isNull())
        control->SetImageOn(on);
    const QImage off = LoadPicture(record.imagemoff);
    if (!off.isNull())
        control->SetImageOff(off);
    control->SetPntCena(record.pntcena);
    control->SetContinuo(record.continuo);
    // Kept so that the binding's description survives the next store.
    control->SetDescricao(record.descricao);
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetFontSize(ScaleToZoom(record.fontsize));
    control->SetButtonStyle(IntToPNGFeedBackStyle(record.style));
    control->SetButtonLayout(IntToPNGFeedBackLayout(record.layout));
    control->SetColor(record.color);
    control->SetCaption(record.caption);
    control->SetFontColor(record.fontcolor);
    control->SetFontType(FontNameOrDefault(record.fonttype));
    control->SetZentFuncoes(record.acoes);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TFeedBackTrackBar *TScreenCodec::CreateSlider(const TTrackBars &record)
{
    auto *control = new TFeedBackTrackBar(m_stage);
    PlaceControl(control, ScreenObjectPrefix::Slider, m_storedCopy.trackbars.size(), QStringLiteral("TrackBar: "),
                 false, record.handle);
    control->SetHint(QStringLiteral("TrackBar: ") + control->objectName());
    LoadIds(control, record);
    control->SetModulo(record.modulo);
    control->SetCanalP(record.canal);
    control->SetModuloIdx(record.moduloidx);
    control->SetContinuo(record.continuo);
    control->SetTipo(record.tipo);
    control->SetPntCena(record.pntcena);
    control->SetMonitoramento(record.monitoramento);
    // Kept so that the binding's description survives the next store.
    control->SetDescricao(record.descricao);
    control->SetOrientacao(IntToSliderOrientation(record.orientacao));
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetRaio(ScaleToZoom(record.raio));
    control->SetBarWidth(ScaleToZoom(record.barwidth));
    control->SetColorBar(record.barcolor);
    control->SetColorThumb(record.thumbcolor);
    control->SetColorCompletedBar(record.fbcolor);
    control->SetColorBorder(record.BorderColor);
    const QImage thumb = LoadPicture(record.thumbimage);
    if (!thumb.isNull()) {
        control->SetThumbImage(record.thumbimage);
        control->SetThumbPNGImage(thumb);
    }
    control->SetZentFuncoes(record.acoes);
    control->SetTimerInterval(2000);
    control->SetTimerEnabled(false);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TNImage *TScreenCodec::CreateCamera(const TCamera &record)
{
    auto *control = new TNImage(m_stage);
    PlaceControl(control, ScreenObjectPrefix::Camera, m_storedCopy.cameras.size(), QStringLiteral("Camera: "), true,
                 record.handle);
    LoadIds(control, record);
    SetBounds(control, record.left, record.top, record.width, record.height);
    // Only stored: nothing is fetched while designing.
    control->StoreImagem(record.imagem);
    control->SetIntervalo(record.intervalo);
    control->InitAfterLoad();
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TKivWebBrowserPanel *TScreenCodec::CreateWebPage(const TWeb &record)
{
    auto *control = new TKivWebBrowserPanel(m_stage);
    PlaceControl(control, ScreenObjectPrefix::WebPage, m_storedCopy.webs.size(), QStringLiteral("Web: "), true,
                 record.handle);
    LoadIds(control, record);
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetEndereco(record.endereco);
    control->SetCaption(record.caption);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TSimpleClock *TScreenCodec::CreateClock(const TClocks &record)
{
    auto *control = new TSimpleClock(m_stage);
    PlaceControl(control, ScreenObjectPrefix::Clock, m_storedCopy.clocks.size(), QStringLiteral("Relógio: "), false,
                 record.handle);
    LoadIds(control, record);
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetFontSize(ScaleToZoom(record.fontsize));
    control->SetFontColor(record.fontcolor);
    control->SetFontType(FontNameOrDefault(record.fontname));
    control->SetFontStyle(IntToFontStyles(record.fontstyle));
    control->SetDateFormat(IntToDateTimeKind(record.style));
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TBatteryMonitor *TScreenCodec::CreateBattery(const TBatteryMetter &record)
{
    auto *control = new TBatteryMonitor(m_stage);
    PlaceControl(control, ScreenObjectPrefix::Battery, m_storedCopy.batteries.size(), QStringLiteral("Bateria: "),
                 false, record.handle);
    LoadIds(control, record);
    SetBounds(control, record.left, record.top, record.width, record.heigth);
    control->SetBorderWidth(ScaleToZoom(record.borderwidth));
    control->SetPoloHeight(ScaleToZoom(record.poloheight));
    control->SetEdge(ScaleToZoom(record.edge));
    control->SetFontSize(ScaleToZoom(record.fontsize));
    control->SetBorderColor(record.bordercolor);
    control->SetGreenColor(record.greencolor);
    control->SetGreenColorTo(record.greencolorto);
    control->SetMidColor(record.midcolor);
    control->SetMidColorTo(record.midcolorto);
    control->SetLowColor(record.lowcolor);
    control->SetLowColotTo(record.lowcolorto);
    control->SetFontColor(record.fontcolor);
    control->SetMidLevel(record.midlevel);
    control->SetLowLevel(record.lowlevel);
    control->SetMonitorInterval(TBatteryMonitor::StatusInterval);
    control->SetShowPercentage(IntToShowPerc(record.show));
    control->SetOrientation(IntToBatteryOrientation(record.orientation));
    control->SetFontStyle(IntToFontStyles(record.fontstyle));
    control->SetFontType(FontNameOrDefault(record.fontname));
    control->SetPorcentagem(50);
    control->SetMax(100);
    control->SetMin(0);
    control->SetMonitorEnable(false);
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

TWebMonitor *TScreenCodec::CreateSignalMonitor(const TWebSignalMonitor &record)
{
    auto *control = new TWebMonitor(m_stage);
    PlaceControl(control, ScreenObjectPrefix::SignalMonitor, m_storedCopy.signals_.size(), QStringLiteral("Sinal: "),
                 true, record.handle);
    LoadIds(control, record);
    SetBounds(control, record.left, record.top, record.width, record.height);
    control->SetSectionNumbers(record.sectors);
    control->SetBandColor(record.bandcolor);
    control->SetHighSignalColor(record.highcolor);
    control->SetLowSignalColor(record.lowcolor);
    control->SetShowSignal(IntToShowSignal(record.style));
    control->SetShowOrder(m_showOrder);
    control->update();
    return control;
}

void TScreenCodec::LoadScreen(TJanelas screen, TMenu_Geral *menus)
{
    if (!m_stage)
        return;
    m_stage->SetColor(screen.cor);
    m_stage->SetImageNome(screen.imagem);
    const QImage background = LoadPicture(screen.imagem);
    if (!background.isNull())
        m_stage->SetImageNormal(background);

    m_orderList.clear();
    static const TMenu_Geral noMenus;
    const TMenu_Geral &labels = menus ? *menus : noMenus;
    for (const TBotoes &record : std::as_const(screen.botoes))
        m_orderList.append(CreateButton(record, labels));
    for (const TBotoesFB &record : std::as_const(screen.botoesfb))
        m_orderList.append(CreateFeedbackButton(record));
    for (const TTrackBars &record : std::as_const(screen.trackbars))
        m_orderList.append(CreateSlider(record));
    for (const TCamera &record : std::as_const(screen.cameras))
        m_orderList.append(CreateCamera(record));
    for (const TWeb &record : std::as_const(screen.webs))
        m_orderList.append(CreateWebPage(record));
    for (const TClocks &record : std::as_const(screen.clocks))
        m_orderList.append(CreateClock(record));
    for (const TBatteryMetter &record : std::as_const(screen.batteries))
        m_orderList.append(CreateBattery(record));
    for (const TWebSignalMonitor &record : std::as_const(screen.signals_))
        m_orderList.append(CreateSignalMonitor(record));

    RestoreStoredOrder(m_orderList);
    // Children made on a stage already on screen stay hidden until shown.
    for (TScreenControl *control : std::as_const(m_orderList))
        control->show();
    m_stage->SetMenu(menus);
}

// ---------------------------------------------------------------- storing

int TScreenCodec::StoredOrder(const TScreenControl *control) const
{
    const qsizetype listed = m_orderList.indexOf(const_cast<TScreenControl *>(control));
    if (listed >= 0)
        return int(listed);
    int after = int(m_orderList.size());
    if (m_stage) {
        const QList<TScreenControl *> all = m_stage->findChildren<TScreenControl *>();
        for (const TScreenControl *other : all) {
            if (other == control)
                break;
            if (IsScreenObject(other) && !m_orderList.contains(const_cast<TScreenControl *>(other)))
                ++after;
        }
    }
    return after;
}

int TScreenCodec::SaveButton(const TPNGButton *control, TJanelas &screen) const
{
    TBotoes record;
    record.funcao = control->Funcao();
    record.subfuncao = control->SubFuncao();
    record.pntcena = control->PntCena();
    record.modulo = control->Modulo();
    record.descricao = control->Descricao();
    record.continuo = control->Continuo();
    record.tipo = control->Tipo();
    StoreIds(control, record);
    record.acao = AcaoToInt(control->Comando());
    StoreBounds(*this, control, record);
    record.style = PNGButtonStyleToInt(control->ButtonStyle());
    record.layout = PNGButtonLayoutToInt(control->ButtonLayout());
    record.imagem = control->ImagemP();
    record.color = control->Color();
    record.caption = control->Caption();
    record.fontsize = UnscaleFromZoom(control->FontSize());
    record.fontcolor = control->FontColor();
    record.fonttype = control->FontType();
    record.acoes = control->ZentFuncoes();
    return AppendRecord(screen.botoes, record, control, StoredOrder(control));
}

int TScreenCodec::SaveFeedbackButton(const TPNGFeedBack *control, TJanelas &screen) const
{
    TBotoesFB record;
    record.canal = control->CanalP();
    record.moduloidx = control->ModuloIndex();
    record.fbstyle = FeedBackToInt(control->FeedBackMode());
    record.monitoramento = control->Monitoramento();
    record.textoon = control->TextoOn();
    record.textoff = control->TextoOff();
    record.imagemon = control->ImagemOnP();
    record.imagemoff = control->ImagemOffP();
    record.pntcena = control->PntCena();
    record.modulo = control->ModuloP();
    record.descricao = control->Descricao();
    record.continuo = control->Continuo();
    record.tipo = control->TipoP();
    StoreIds(control, record);
    record.acao = 0;
    StoreBounds(*this, control, record);
    record.style = PNGFeedBackStyleToInt(control->ButtonStyle());
    record.layout = PNGFeedBackLayoutToInt(control->ButtonLayout());
    record.color = control->Color();
    record.caption = control->Caption();
    record.fontsize = UnscaleFromZoom(control->FontSize());
    record.fontcolor = control->FontColor();
    record.fonttype = control->FontType();
    record.acoes = control->ZentFuncoes();
    return AppendRecord(screen.botoesfb, record, control, StoredOrder(control));
}

int TScreenCodec::SaveSlider(const TFeedBackTrackBar *control, TJanelas &screen) const
{
    TTrackBars record; // funcao, subfuncao, style, layout, state and fbstyle stay 0
    record.modulo = control->Modulo();
    record.descricao = control->Descricao();
    StoreBounds(*this, control, record);
    record.orientacao = SliderOrientationToInt(control->Orientacao());
    record.raio = UnscaleFromZoom(control->Raio());
    record.barcolor = control->ColorBar();
    record.thumbcolor = control->ColorThumb();
    record.fbcolor = control->ColorCompletedBar();
    record.BorderColor = control->ColorBorder();
    record.canal = control->CanalP();
    record.moduloidx = control->ModuloIdx();
    record.continuo = control->Continuo();
    record.tipo = control->Tipo();
    record.pntcena = control->PntCena();
    record.acoes = control->ZentFuncoes();
    StoreIds(control, record);
    record.thumbimage = control->ThumbImage();
    record.barwidth = UnscaleFromZoom(control->BarWidth());
    record.monitoramento = control->Monitoramento();
    return AppendRecord(screen.trackbars, record, control, StoredOrder(control));
}

int TScreenCodec::SaveCamera(const TNImage *control, TJanelas &screen) const
{
    TCamera record;
    StoreBounds(*this, control, record);
    record.imagem = control->Imagem();
    record.intervalo = control->Intervalo();
    StoreIds(control, record);
    return AppendRecord(screen.cameras, record, control, StoredOrder(control));
}

int TScreenCodec::SaveWebPage(const TKivWebBrowserPanel *control, TJanelas &screen) const
{
    TWeb record;
    StoreBounds(*this, control, record);
    record.endereco = control->Endereco();
    record.caption = control->Caption();
    StoreIds(control, record);
    return AppendRecord(screen.webs, record, control, StoredOrder(control));
}

int TScreenCodec::SaveClock(const TSimpleClock *control, TJanelas &screen) const
{
    TClocks record;
    StoreIds(control, record);
    StoreBounds(*this, control, record);
    record.fontcolor = control->FontColor();
    record.fontsize = UnscaleFromZoom(control->FontSize());
    record.fontname = control->FontType();
    record.fontstyle = FontStylesToInt(control->FontStyle());
    record.style = DateTimeKindToInt(control->DateFormat());
    return AppendRecord(screen.clocks, record, control, StoredOrder(control));
}

int TScreenCodec::SaveBattery(const TBatteryMonitor *control, TJanelas &screen) const
{
    TBatteryMetter record;
    StoreIds(control, record);
    record.left = UnscaleFromZoom(control->Left());
    record.top = UnscaleFromZoom(control->Top());
    record.width = UnscaleFromZoom(control->Width());
    record.heigth = UnscaleFromZoom(control->Height());
    record.borderwidth = UnscaleFromZoom(control->BorderWidth());
    record.poloheight = UnscaleFromZoom(control->PoloHeight());
    record.edge = UnscaleFromZoom(control->Edge());
    record.bordercolor = control->BorderColor();
    record.greencolor = control->GreenColor();
    record.greencolorto = control->GreenColorTo();
    record.midcolor = control->MidColor();
    record.midcolorto = control->MidColorTo();
    record.lowcolor = control->LowColor();
    record.lowcolorto = control->LowColotTo();
    record.midlevel = control->MidLevel();
    record.lowlevel = control->LowLevel();
    // A gauge that was never started has no status timer to ask; it reads
    // its level every minute once started.
    record.interval = control->MonitorInterval() > 0 ? control->MonitorInterval() : TBatteryMonitor::StatusInterval;
    record.show = ShowPercToInt(control->ShowPercentage());
    record.fontcolor = control->FontColor();
    record.fontsize = UnscaleFromZoom(control->FontSize());
    record.fontstyle = FontStylesToInt(control->FontStyle());
    record.orientation = BatteryOrientationToInt(control->Orientation());
    record.fontname = control->FontType();
    return AppendRecord(screen.batteries, record, control, StoredOrder(control));
}

int TScreenCodec::SaveSignalMonitor(const TWebMonitor *control, TJanelas &screen) const
{
    TWebSignalMonitor record; // the font fields are not kept
    StoreIds(control, record);
    StoreBounds(*this, control, record);
    record.sectors = control->SectionNumbers();
    record.bandcolor = control->BandColor();
    record.highcolor = control->HighSignalColor();
    record.lowcolor = control->LowSignalColor();
    record.style = ShowSignalToInt(control->ShowSignal());
    return AppendRecord(screen.signals_, record, control, StoredOrder(control));
}

QString TScreenCodec::NewNameFor(const QWidget *control) const
{
    const TJanelas &stored = m_storedCopy;
    if (IsExactly<TPNGButton>(control))
        return NewComponentName(ScreenObjectPrefix::Button, stored.botoes.size());
    if (IsExactly<TPNGFeedBack>(control))
        return NewComponentName(ScreenObjectPrefix::FeedbackButton, stored.botoesfb.size());
    if (IsExactly<TFeedBackTrackBar>(control))
        return NewComponentName(ScreenObjectPrefix::Slider, stored.trackbars.size());
    if (IsExactly<TNImage>(control))
        return NewComponentName(ScreenObjectPrefix::Camera, stored.cameras.size());
    if (IsExactly<TKivWebBrowserPanel>(control))
        return NewComponentName(ScreenObjectPrefix::WebPage, stored.webs.size());
    if (IsExactly<TSimpleClock>(control))
        return NewComponentName(ScreenObjectPrefix::Clock, stored.clocks.size());
    if (IsExactly<TBatteryMonitor>(control))
        return NewComponentName(ScreenObjectPrefix::Battery, stored.batteries.size());
    if (IsExactly<TWebMonitor>(control))
        return NewComponentName(ScreenObjectPrefix::SignalMonitor, stored.signals_.size());
    return {};
}

void TScreenCodec::WriteObject(const TScreenControl *control, TJanelas &screen) const
{
    if (IsExactly<TPNGButton>(control))
        SaveButton(static_cast<const TPNGButton *>(control), screen);
    else if (IsExactly<TPNGFeedBack>(control))
        SaveFeedbackButton(static_cast<const TPNGFeedBack *>(control), screen);
    else if (IsExactly<TFeedBackTrackBar>(control))
        SaveSlider(static_cast<const TFeedBackTrackBar *>(control), screen);
    else if (IsExactly<TNImage>(control))
        SaveCamera(static_cast<const TNImage *>(control), screen);
    else if (IsExactly<TKivWebBrowserPanel>(control))
        SaveWebPage(static_cast<const TKivWebBrowserPanel *>(control), screen);
    else if (IsExactly<TSimpleClock>(control))
        SaveClock(static_cast<const TSimpleClock *>(control), screen);
    else if (IsExactly<TBatteryMonitor>(control))
        SaveBattery(static_cast<const TBatteryMonitor *>(control), screen);
    else if (IsExactly<TWebMonitor>(control))
        SaveSignalMonitor(static_cast<const TWebMonitor *>(control), screen);
}

bool TScreenCodec::FillHeader(TJanelas &screen, const TMenu_Geral &menus) const
{
    screen = TJanelas{};
    if (m_stage) {
        screen.cor = m_stage->Color();
        screen.imagem = m_stage->ImageNome();
    }
    screen.menu = MenuIndex;
    screen.submenu = ScreenIndex;
    screen.indice = ScreenId;
    screen.seed = NextObjectId;
    if (MenuIndex < 0 || MenuIndex >= menus.size())
        return false;
    const TJanelas_Geral &screens = menus[MenuIndex].janelas;
    if (ScreenIndex < 0 || ScreenIndex >= screens.size())
        return false;
    const TJanelas &current = screens[ScreenIndex];
    screen.nome = current.nome;
    // Nothing in the editor changes these; keep them rather than lose them.
    screen.numero = current.numero;
    screen.stageheight = current.stageheight;
    screen.stagewidth = current.stagewidth;
    return true;
}

bool TScreenCodec::SaveScreen(TMenu_Geral &menus)
{
    TJanelas stored;
    if (!FillHeader(stored, menus))
        return false;

    QList<TPNGButton *> buttons = ObjectsOf<TPNGButton>(m_stage, true);
    QList<TPNGFeedBack *> feedbackButtons = ObjectsOf<TPNGFeedBack>(m_stage, true);
    QList<TNImage *> cameras = ObjectsOf<TNImage>(m_stage, true);
    QList<TFeedBackTrackBar *> sliders = ObjectsOf<TFeedBackTrackBar>(m_stage, true);
    QList<TKivWebBrowserPanel *> webPages = ObjectsOf<TKivWebBrowserPanel>(m_stage, true);
    QList<TSimpleClock *> clocks = ObjectsOf<TSimpleClock>(m_stage, true);
    QList<TBatteryMonitor *> batteries = ObjectsOf<TBatteryMonitor>(m_stage, true);
    QList<TWebMonitor *> signalMonitors = ObjectsOf<TWebMonitor>(m_stage, true);
    SortByOrder(buttons);
    SortByOrder(feedbackButtons);
    SortByOrder(cameras);
    SortByOrder(sliders);
    SortByOrder(webPages);
    SortByOrder(clocks);
    SortByOrder(batteries);
    SortByOrder(signalMonitors);

    for (const TPNGButton *control : std::as_const(buttons))
        SaveButton(control, stored);
    for (const TPNGFeedBack *control : std::as_const(feedbackButtons))
        SaveFeedbackButton(control, stored);
    for (const TNImage *control : std::as_const(cameras))
        SaveCamera(control, stored);
    for (const TFeedBackTrackBar *control : std::as_const(sliders))
        SaveSlider(control, stored);
    for (const TKivWebBrowserPanel *control : std::as_const(webPages))
        SaveWebPage(control, stored);
    for (const TSimpleClock *control : std::as_const(clocks))
        SaveClock(control, stored);
    for (const TBatteryMonitor *control : std::as_const(batteries))
        SaveBattery(control, stored);
    for (const TWebMonitor *control : std::as_const(signalMonitors))
        SaveSignalMonitor(control, stored);

    m_storedCopy = stored;
    menus[MenuIndex].janelas[ScreenIndex] = stored;
    return true;
}

void TScreenCodec::SnapshotScreen(TJanelas &screen, const TMenu_Geral &menus) const
{
    FillHeader(screen, menus);
    if (!m_stage)
        return;
    const QList<TScreenControl *> all = m_stage->findChildren<TScreenControl *>();
    for (const TScreenControl *control : all) {
        if (IsStorableScreenObject(control))
            WriteObject(control, screen);
    }
}
