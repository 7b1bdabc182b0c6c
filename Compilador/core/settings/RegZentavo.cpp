/*
 * Keeps the settings of seven products in the registry under one family key. productLayouts says
 * which subkey of each product holds each value, and KeyPathFor turns a value name into its key
 * path from that layout. Every public call resolves the product first; it falls back to the
 * default product and reports through the sink when neither is usable. InitProductKeys builds the
 * key tree, the empty values and the defaults. Each writing call groups its work in a
 * RegistrySession and succeeds only when the commit does.
 */
#include "core/settings/RegZentavo.h"

#include "core/util/AppVersion.h"
#include "core/util/FileRoutines.h"
#include "core/util/SpecialFolders.h"
#include "platform/registry/RegistryRoutines.h"

#include <QDebug>
#include <QFileInfo>

#include <array>

namespace {

const QString NoProductMessage = QStringLiteral("Indique um software para inicialização!");
// The read operation has always shown its own spelling of the message.
const QString NoProductReadMessage = QStringLiteral("Indique um software para incialização!");

// Ends in a backslash so a product name can be appended directly.
const QString FamilyKey = QStringLiteral("SOFTWARE\\Zentavo\\");

// Every value name the family's products know, in their fixed order.
const QStringList &valueNameTable()
{
    // Only membership counts: KeyPathFor puts a name that is not listed here straight under the
    // product key, without looking at the subkeys.
    static const QStringList names = {
        QStringLiteral("ApplicationName"), QStringLiteral("CurrentDir"),
        QStringLiteral("ultimo"), QStringLiteral("DirProjetos"),
        QStringLiteral("SalvarWeb"), QStringLiteral("Version"),
        QStringLiteral("DataTime"), QStringLiteral("Repositorio"),
        QStringLiteral("IconDir"), QStringLiteral("IconVersion"),
        QStringLiteral("ImagesDir"), QStringLiteral("SecImagesDir"),
        QStringLiteral("ImagensVersion"), QStringLiteral("IRDir"),
        QStringLiteral("IRVersion"), QStringLiteral("TemplatesDir"),
        QStringLiteral("TemplatesVersion"), QStringLiteral("Agendas"),
        QStringLiteral("File"), QStringLiteral("InstallNow"),
        QStringLiteral("Color_Scheme"), QStringLiteral("Auto_Search"),
        QStringLiteral("CABs"), QStringLiteral("URL"),
        QStringLiteral("temp"), QStringLiteral("time"),
        QStringLiteral("dado"), QStringLiteral("stair"),
        QStringLiteral("serial_port"), QStringLiteral("serial_baud_rate"),
        QStringLiteral("serial_data_bits"), QStringLiteral("serial_stop_bits"),
        QStringLiteral("serial_parity"), QStringLiteral("serial_flow_control"),
        QStringLiteral("log_path"), QStringLiteral("log_archive"),
        QStringLiteral("log_save_ord"), QStringLiteral("log_save_period"),
        QStringLiteral("log_base_number"), QStringLiteral("log_type_stamp"),
        QStringLiteral("autorun"), QStringLiteral("SoundsDir"),
        QStringLiteral("SoundsVR"), QStringLiteral("mostrarItens"),
        QStringLiteral("monitorar_eventos"), QStringLiteral("mensagem_envio"),
        QStringLiteral("ver_abas"), QStringLiteral("debug"),
        QStringLiteral("auto_save"), QStringLiteral("compactar"),
        QStringLiteral("mostrar_ordem"),
    };
    return names;
}

// One subkey of a product key, with the names of the values stored in it.
struct SubkeyRow {
    QString subkey;
    QStringList values;
};

struct NamedDefault {
    QString name;
    QString value;
};

// What the store knows of one product: its subkeys with the values that live
// in them, the values its initialisation creates empty and the fixed defaults
// it then writes where they are missing or empty.
struct ProductLayout {
    QString name;
    QList<SubkeyRow> rows;
    // These are the values InitProductKeys creates empty. When a layout leaves this list empty, it
    // is filled with every value of rows.
    QStringList createdEmpty;
    QList<NamedDefault> defaults;
};

// A data folder below "<documents><product>/" and the values that name it.
struct DataFolder {
    QString folder;
    QString pathValue;
    // Empty where the folder has no version value; InitProductKeys then writes only the path.
    QString versionValue;
};

const QList<DataFolder> &dataFolders()
{
    static const QList<DataFolder> folders = {
        {QStringLiteral("Projetos"), QStringLiteral("DirProjetos"), QString()},
        {QStringLiteral("Icones"), QStringLiteral("IconDir"), QStringLiteral("IconVersion")},
        {QStringLiteral("IRs"), QStringLiteral("IRDir"), QStringLiteral("IRVersion")},
        {QStringLiteral("Imagens"), QStringLiteral("ImagesDir"), QStringLiteral("ImagensVersion")},
        {QStringLiteral("Images"), QStringLiteral("SecImagesDir"), QString()},
        {QStringLiteral("Templates"), QStringLiteral("TemplatesDir"), QString()},
        {QStringLiteral("Sounds"), QStringLiteral("SoundsDir"), QStringLiteral("SoundsVR")},
    };
    return folders;
}

const QString EmptyVersion = QStringLiteral("0.0.0.0");
// The same number as SchemeBlue, written as text.
const QString DefaultColorScheme = QStringLiteral("15647140");

QStringList words(const char *text)
{
    // Splits on single spaces. The adjacent literal pieces below end with one space, so the joined
    // text yields no empty names; a doubled space would yield one.
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

QStringList allValues(const QList<SubkeyRow> &rows)
{
    // Every value name a product knows, in row order. InitProductKeys uses it to decide which data
    // folders a product gets.
    QStringList values;
    for (const SubkeyRow &row : rows)
        values += row.values;
    return values;
}

const std::array<ProductLayout, 7> &productLayouts()
{
    // Built once, on first use. Rows that several products share are defined once and copied into
    // each layout.
    static const std::array<ProductLayout, 7> layouts = [] {
        const SubkeyRow icones{QStringLiteral("Icones"), words("IconDir IconVersion")};
        const SubkeyRow imagens{QStringLiteral("Imagens"), words("ImagesDir SecImagesDir ImagensVersion")};
        const SubkeyRow irs{QStringLiteral("IRs"), words("IRDir IRVersion")};
        const SubkeyRow templates{QStringLiteral("Templates"), words("TemplatesDir TemplatesVersion")};
        const SubkeyRow sounds{QStringLiteral("Sounds"), words("SoundsDir SoundsVR")};
        auto application = [](const char *values) {
            return SubkeyRow{QStringLiteral("Application"), words(values)};
        };
        const QList<NamedDefault> colourOnly = {{QStringLiteral("Color_Scheme"), DefaultColorScheme}};

        std::array<ProductLayout, 7> l;
        l[0] = {QStringLiteral("ZentData"),
                {application("ApplicationName CurrentDir ultimo DirProjetos SalvarWeb Version DataTime "
                             "Repositorio Color_Scheme ver_abas auto_save"),
                 icones, imagens, irs, templates},
                {},
                colourOnly};
        // ZentScreen alone lists its empty values. DataTime and Repositorio are not created here,
        // and auto_save is created only through its default.
        l[1] = {QStringLiteral("ZentScreen"),
                {application("ApplicationName CurrentDir ultimo DirProjetos SalvarWeb Version DataTime "
                             "Repositorio Color_Scheme debug auto_save compactar mostrar_ordem"),
                 icones, imagens, irs, templates, sounds},
                words("Color_Scheme ApplicationName CurrentDir DirProjetos ultimo SalvarWeb Version debug "
                      "compactar IconDir IconVersion ImagesDir SecImagesDir ImagensVersion IRDir "
                      "IRVersion TemplatesDir TemplatesVersion SoundsDir SoundsVR mostrar_ordem"),
                {{QStringLiteral("Color_Scheme"), DefaultColorScheme},
                 {QStringLiteral("debug"), QStringLiteral("False")},
                 {QStringLiteral("compactar"), QStringLiteral("False")},
                 {QStringLiteral("mostrar_ordem"), QStringLiteral("True")},
                 {QStringLiteral("auto_save"), QStringLiteral("True")}}};
        l[2] = {QStringLiteral("ZentTask"),
                {application("ApplicationName CurrentDir Version DataTime Agendas Color_Scheme "
                             "monitorar_eventos mensagem_envio"),
                 icones, imagens},
                {},
                colourOnly};
        l[3] = {QStringLiteral("ZentUpdater"),
                {application("ApplicationName CurrentDir Version File Color_Scheme URL temp mostrarItens")},
                {},
                colourOnly};
        l[4] = {QStringLiteral("ZentUploader"),
                {application("ApplicationName CurrentDir Version DataTime Color_Scheme CABs"), icones,
                 imagens},
                {},
                colourOnly};
        l[5] = {QStringLiteral("ZentUMPC"),
                {application("ApplicationName CurrentDir DirProjetos Version Color_Scheme"), icones,
                 imagens, sounds},
                {},
                colourOnly};
        l[6] = {QStringLiteral("ZentSniffer"),
                {application("ApplicationName CurrentDir Version DataTime Color_Scheme"),
                 {QStringLiteral("Serial"),
                  words("serial_port serial_baud_rate serial_data_bits serial_stop_bits serial_parity "
                        "serial_flow_control")},
                 {QStringLiteral("Log"),
                  words("log_path log_archive log_save_ord log_save_period log_base_number "
                        "log_type_stamp autorun")}},
                {},
                colourOnly};
        // The products without a list of their own create every value they know.
        for (ProductLayout &layout : l) {
            if (layout.createdEmpty.isEmpty())
                layout.createdEmpty = allValues(layout.rows);
        }
        return l;
    }();
    return layouts;
}

bool isProduct(quint8 product)
{
    return product >= ProductZentData && product <= ProductZentSniffer;
}

const ProductLayout &layoutOf(quint8 product)
{
    // Only called with a product that isProduct accepted; the layouts are indexed from product -
    // 1.
    return productLayouts()[product - 1];
}

QString productKey(quint8 product)
{
    return FamilyKey + layoutOf(product).name;
}

// Creates the value (empty) and writes the default when it is missing or
// empty. Returns false on a registry error; *isSet tells whether the value
// holds text afterwards.
bool ensureValue(const QString &name, const QString &defaultValue, quint8 product, bool *isSet)
{
    const QString key = TRegZentavo::KeyPathFor(name, product);
    bool ok = true;
    // Any state other than ValueSet gets the default, whether the value is missing or empty. A
    // value that holds text is left alone.
    if (RegistryValueState(key, name) != ValueSet) {
        ok = RegistryCreateValue(key, name);
        // The call stands before && ok so it still runs when the create failed. The same order
        // keeps every step of InitProductKeys running after an earlier failure.
        ok = RegistryWriteIfExists(key, name, defaultValue) && ok;
    }
    if (isSet)
        *isSet = RegistryValueState(key, name) == ValueSet;
    return ok;
}

} // namespace

// defaultProduct takes the place of any product argument outside the range. programPath feeds
// ApplicationName and CurrentDir.
TRegZentavo::TRegZentavo(quint8 defaultProduct, const QString &programPath, MessageSink sink)
    : m_defaultProduct(defaultProduct), m_programPath(programPath), m_sink(std::move(sink))
{
}

QString TRegZentavo::KeyPathFor(const QString &name, quint8 product)
{
    if (!isProduct(product))
        return QString();
    // For example, IRDir of ZentData gives SOFTWARE\Zentavo\ZentData\IRs. debug, a known name that
    // no ZentData row holds, stays on SOFTWARE\Zentavo\ZentData.
    const QString key = productKey(product);
    if (!valueNameTable().contains(name))
        return key;
    for (const SubkeyRow &row : layoutOf(product).rows) {
        if (row.values.contains(name))
            return key + QLatin1Char('\\') + row.subkey;
    }
    return key;
}

quint8 TRegZentavo::resolve(quint8 product) const
{
    if (isProduct(product))
        return product;
    // A product outside the range falls back to the default given at construction. When that is
    // out of range too, the result is ProductDefault, which every caller treats as no product.
    return isProduct(m_defaultProduct) ? m_defaultProduct : quint8(ProductDefault);
}

quint8 TRegZentavo::resolveOrTell(quint8 product, const QString &message) const
{
    const quint8 p = resolve(product);
    // Only a failed fallback is reported; a bad product with a good default passes silently.
    if (p == ProductDefault)
        tell(message);
    return p;
}

void TRegZentavo::tell(const QString &message) const
{
    // Without a sink the message goes to Qt's warning output.
    if (m_sink)
        m_sink(message);
    else
        qWarning().noquote() << message;
}

bool TRegZentavo::ProductKeyExists(quint8 product) const
{
    const quint8 p = resolveOrTell(product, NoProductMessage);
    if (p == ProductDefault)
        return false;
    return RegistryKeyExists(productKey(p));
}

bool TRegZentavo::InitProductKeys(quint8 product) const
{
    const quint8 p = resolveOrTell(product, NoProductMessage);
    if (p == ProductDefault)
        return false;
    const ProductLayout &layout = layoutOf(p);
    const QString key = productKey(p);
    // The whole initialisation reads the settings file once and writes it
    // once.
    RegistrySession session;

    // The key tree.
    bool ok = RegistryEnsureKey(FamilyKey);
    ok = RegistryEnsureKey(key) && ok;
    for (const SubkeyRow &row : layout.rows)
        ok = RegistryEnsureKey(key + QLatin1Char('\\') + row.subkey) && ok;

    // The known values, empty where missing.
    for (const QString &name : layout.createdEmpty)
        ok = ensureValue(name, QString(), p, nullptr) && ok;

    // Defaults, only where missing or empty, so nothing the user or a sibling
    // product set is overwritten; only the version is refreshed.
    const QString documents = CommonDocumentsFolder();
    const QString dataRoot = documents + layout.name;
    // Without the documents folder or the product's data folder, only the key tree and the empty
    // values are kept. No version, program name or defaults are written.
    if (documents.isEmpty() || !EnsureDirectory(dataRoot))
        return session.commit() && ok;

    const QString version = AppVersionText(2, false);
    ok = ensureValue(QStringLiteral("Version"), version, p, nullptr) && ok;
    // ensureValue writes only a missing or empty version. This second write replaces whatever
    // version text is there with the running one.
    ok = RegistryWriteIfExists(KeyPathFor(QStringLiteral("Version"), p), QStringLiteral("Version"), version)
         && ok;

    const QFileInfo program(m_programPath);
    ok = ensureValue(QStringLiteral("ApplicationName"), program.fileName(), p, nullptr) && ok;
    // The program's folder is stored with a trailing '/'.
    ok = ensureValue(QStringLiteral("CurrentDir"), program.absolutePath() + QLatin1Char('/'), p, nullptr)
         && ok;
    for (const NamedDefault &d : layout.defaults)
        ok = ensureValue(d.name, d.value, p, nullptr) && ok;

    const QStringList known = allValues(layout.rows);
    for (const DataFolder &folder : dataFolders()) {
        // Only folders whose path value the product knows are made. ZentData gets Projetos,
        // Icones, IRs, Imagens, Images and Templates, while ZentUpdater and ZentSniffer get none.
        if (!known.contains(folder.pathValue))
            continue;
        const QString path = dataRoot + QLatin1Char('/') + folder.folder;
        // A folder that cannot be made is skipped, so no value names a folder that is not there.
        if (!EnsureDirectory(path))
            continue;
        ok = ensureValue(folder.pathValue, path, p, nullptr) && ok;
        if (!folder.versionValue.isEmpty())
            ok = ensureValue(folder.versionValue, EmptyVersion, p, nullptr) && ok;
    }
    return session.commit() && ok;
}

QString TRegZentavo::ReadSetting(const QString &name, quint8 product) const
{
    const quint8 p = resolveOrTell(product, NoProductReadMessage);
    if (p == ProductDefault)
        return QString();
    return RegistryReadString(KeyPathFor(name, p), name);
}

bool TRegZentavo::WriteSetting(const QString &name, const QString &value, quint8 product) const
{
    const quint8 p = resolveOrTell(product, NoProductMessage);
    if (p == ProductDefault)
        return false;
    RegistrySession session;
    // Unlike EnsureSetting, nothing is created first and no default is involved.
    const bool ok = RegistryWriteIfExists(KeyPathFor(name, p), name, value);
    return session.commit() && ok;
}

bool TRegZentavo::EnsureSetting(const QString &name, const QString &defaultValue, quint8 product) const
{
    const quint8 p = resolveOrTell(product, NoProductMessage);
    if (p == ProductDefault)
        return false;
    // Looking, creating and writing read the settings file once and write
    // it once.
    RegistrySession session;
    bool isSet = false;
    // The registry result of this call is ignored. Only whether the value holds text afterwards,
    // together with the commit, decides the result, so an empty default always gives false.
    ensureValue(name, defaultValue, p, &isSet);
    return session.commit() && isSet;
}
