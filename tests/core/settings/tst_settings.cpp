/*
 * Tests the settings layer that keeps each product's values in a registry-style text file under
 * per-product keys. Helpers read that file back into a map from key path to values, write raw text
 * into it, and count through inotify how often it was opened or put in place while some work ran.
 * init removes the file, calls RegistryOpenForRun and clears the ZentScreen data folder under
 * Documents, so each test starts the same way. The tests cover the tree a first start builds,
 * defaults and kept values, writes and ensures, key routing per product, messages when no product
 * is named, access counts, and files that cannot be parsed.
 */
#include "ZentTest.h"

#include "core/settings/RegZentavo.h"
#include "platform/registry/RegistryFile.h"
#include "platform/registry/RegistryRoutines.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

using KeyValues = QMap<QString, QString>;
using Registry = QMap<QString, KeyValues>;

// Only its folder matters here: a first start stores /opt/zentavo/ as CurrentDir.
const QString ProgramPath = QStringLiteral("/opt/zentavo/ZentScreen");
const QString Hkcu = QStringLiteral("HKEY_CURRENT_USER");
// Spelled the way collect builds paths: hive name, then each subkey joined with a backslash.
const QString ScreenKey = QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen");

// Flattens a key and, recursively, all its subkeys into out under their joined paths; a key
// without values still gets an empty entry, so expected trees can list in-between keys such as
// SOFTWARE.
void collect(const RegistryKey &key, const QString &path, Registry &out)
{
    KeyValues values;
    for (const RegistryValue &v : key.values)
        values.insert(v.name, v.data);
    out.insert(path, values);
    for (const RegistryKey &sub : key.subkeys)
        collect(sub, path + QLatin1Char('\\') + sub.name, out);
}

// Every key of the registry file with its values.
Registry registryContents()
{
    Registry out;
    // When load gives no tree, the map stays empty.
    const std::optional<RegistryTree> tree = RegistryFile().load();
    if (tree) {
        // Paths start at each child of top(), so the first part is the hive name, e.g.
        // HKEY_CURRENT_USER.
        for (const RegistryKey &root : tree->top().subkeys)
            collect(root, root.name, out);
    }
    return out;
}

void writeRegistry(const QByteArray &text)
{
    // The folder may not exist yet, so it is made before the file is opened.
    QDir().mkpath(QFileInfo(RegistryFile::defaultPath()).absolutePath());
    QFile f(RegistryFile::defaultPath());
    // A failing QVERIFY here returns only from this helper; the calling test keeps running.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile destructor closes the file at the end of scope, so the bytes are written before
    // the caller goes on.
    f.write(text);
}

QByteArray registryBytes()
{
    QFile f(RegistryFile::defaultPath());
    // A file that cannot be opened reads as an empty array, so byte comparisons still work when it
    // is absent.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString documents()
{
    // Taken from HOME, so the data folders are expected under $HOME/Documents/.
    return qEnvironmentVariable("HOME") + QStringLiteral("/Documents/");
}

QString versionText()
{
    // Four build numbers joined with dots, the text InitProductKeys stores as Version.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(ZENT_VERSION_MAJOR)
        .arg(ZENT_VERSION_MINOR)
        .arg(ZENT_VERSION_PATCH)
        .arg(ZENT_VERSION_TWEAK);
}

// How often the settings file was opened and put in place (made or
// replaced) while work ran, as the kernel saw it.
struct FileAccess {
    int opened = 0;
    int replaced = 0;
};

// Watches the folder rather than the file, so creating the file and renaming onto its name are
// seen as well; events for other names are dropped by the name check below.
FileAccess accessDuring(const std::function<void()> &work)
{
    const QFileInfo file(RegistryFile::defaultPath());
    QDir().mkpath(file.absolutePath());
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(watch, QFile::encodeName(file.absolutePath()).constData(), IN_OPEN | IN_MOVED_TO | IN_CREATE);
    // work runs to the end before any event is read; the events it causes wait in the inotify
    // queue.
    work();
    FileAccess access;
    // alignas lets each event header be read in place from the buffer.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t got = 0;
    // IN_NONBLOCK makes read fail instead of wait once the queue is empty, which ends the loop.
    while ((got = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (char *at = buffer; at < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            // len is 0 for events about the watched folder itself, which carry no name and are
            // skipped.
            if (event->len > 0 && QFile::decodeName(event->name) == file.fileName()) {
                if (event->mask & IN_OPEN)
                    ++access.opened;
                // A create and a rename onto the name both count, so a write that goes through a
                // temporary file under another name counts once, at the rename.
                if (event->mask & (IN_MOVED_TO | IN_CREATE))
                    ++access.replaced;
            }
            // Each record is the fixed header plus len bytes of padded name; this steps to the
            // next one.
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(watch);
    return access;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The file is removed before RegistryOpenForRun, so it starts from no file rather than
        // from whatever an earlier test left.
        QFile::remove(RegistryFile::defaultPath());
        // The settings in their file, whatever an earlier test started on.
        RegistryOpenForRun();
        QDir(documents() + QStringLiteral("ZentScreen")).removeRecursively();
        // Documents is made again because one test deletes it entirely.
        QDir().mkpath(documents());
    }

    void firstInitCreatesTheWholeTree()
    {
        // ProgramPath's folder becomes CurrentDir, and the data folders go under
        // Documents/ZentScreen.
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));

        const QString data = documents() + QStringLiteral("ZentScreen/");
        Registry expected;
        // Every key on the path down to the product is present with no values of its own.
        expected[Hkcu] = {};
        expected[Hkcu + QStringLiteral("\\SOFTWARE")] = {};
        expected[Hkcu + QStringLiteral("\\SOFTWARE\\Zentavo")] = {};
        expected[ScreenKey] = {};
        expected[ScreenKey + QStringLiteral("\\Application")] = {
            {QStringLiteral("ApplicationName"), QStringLiteral("ZentScreen")},
            {QStringLiteral("CurrentDir"), QStringLiteral("/opt/zentavo/")},
            {QStringLiteral("Version"), versionText()},
            {QStringLiteral("Color_Scheme"), QStringLiteral("15647140")},
            {QStringLiteral("debug"), QStringLiteral("False")},
            {QStringLiteral("compactar"), QStringLiteral("False")},
            {QStringLiteral("mostrar_ordem"), QStringLiteral("True")},
            {QStringLiteral("auto_save"), QStringLiteral("True")},
            {QStringLiteral("DirProjetos"), data + QStringLiteral("Projetos")},
            {QStringLiteral("ultimo"), QString()},
            {QStringLiteral("SalvarWeb"), QString()},
        };
        expected[ScreenKey + QStringLiteral("\\Icones")] = {
            {QStringLiteral("IconDir"), data + QStringLiteral("Icones")},
            {QStringLiteral("IconVersion"), QStringLiteral("0.0.0.0")},
        };
        expected[ScreenKey + QStringLiteral("\\Imagens")] = {
            {QStringLiteral("ImagesDir"), data + QStringLiteral("Imagens")},
            {QStringLiteral("SecImagesDir"), data + QStringLiteral("Images")},
            {QStringLiteral("ImagensVersion"), QStringLiteral("0.0.0.0")},
        };
        expected[ScreenKey + QStringLiteral("\\IRs")] = {
            {QStringLiteral("IRDir"), data + QStringLiteral("IRs")},
            {QStringLiteral("IRVersion"), QStringLiteral("0.0.0.0")},
        };
        expected[ScreenKey + QStringLiteral("\\Templates")] = {
            {QStringLiteral("TemplatesDir"), data + QStringLiteral("Templates")},
            {QStringLiteral("TemplatesVersion"), QString()},
        };
        expected[ScreenKey + QStringLiteral("\\Sounds")] = {
            {QStringLiteral("SoundsDir"), data + QStringLiteral("Sounds")},
            {QStringLiteral("SoundsVR"), QStringLiteral("0.0.0.0")},
        };
        // QMap equality checks every key and every value, so any extra or missing value fails.
        QCOMPARE(registryContents(), expected);

        QStringList folders = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Name order; both Imagens and Images are made, for ImagesDir and SecImagesDir.
        QCOMPARE(folders, (QStringList{QStringLiteral("IRs"), QStringLiteral("Icones"),
                                       QStringLiteral("Imagens"), QStringLiteral("Images"),
                                       QStringLiteral("Projetos"), QStringLiteral("Sounds"),
                                       QStringLiteral("Templates")}));
        // ReadSetting with no product finds SoundsDir in the Sounds subkey, as the routing rows
        // show.
        QCOMPARE(reg.ReadSetting(QStringLiteral("SoundsDir")), data + QStringLiteral("Sounds"));
    }

    void storedColourSchemeDecidesDefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("set by the user") << QByteArray("\"Color_Scheme\"=\"6908265\"\n")
                                         << QStringLiteral("6908265");
        // An empty stored value counts as unset and gets the default; the missing row writes only
        // the key header.
        QTest::newRow("empty") << QByteArray("\"Color_Scheme\"=\"\"\n") << QStringLiteral("15647140");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("15647140");
    }

    void storedColourSchemeDecidesDefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, expected);
        // Each row puts its value line under the same Application key header.
        writeRegistry("[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n" + stored);
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        QCOMPARE(reg.ReadSetting(QStringLiteral("Color_Scheme")), expected);
    }

    void initKeepsStoredValuesAndRefreshesVersion()
    {
        writeRegistry("[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                      "\"Version\"=\"0.9.0.1\"\n"
                      "\"ultimo\"=\"/casa/casa.zif\"\n"
                      "\"auto_save\"=\"False\"\n"
                      "\"DirProjetos\"=\"/outra/pasta\"\n"
                      "\"DataTime\"=\"ontem\"\n");
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        // Called with ProductDefault, yet the values read back are those of the ZentScreen key the
        // object was made for.
        QVERIFY(reg.InitProductKeys(ProductDefault));
        // Version is replaced with the current build text, while the other stored values stay,
        // including DataTime, which a first start does not write.
        QCOMPARE(reg.ReadSetting(QStringLiteral("Version")), versionText());
        QCOMPARE(reg.ReadSetting(QStringLiteral("ultimo")), QStringLiteral("/casa/casa.zif"));
        QCOMPARE(reg.ReadSetting(QStringLiteral("auto_save")), QStringLiteral("False"));
        QCOMPARE(reg.ReadSetting(QStringLiteral("DirProjetos")), QStringLiteral("/outra/pasta"));
        QCOMPARE(reg.ReadSetting(QStringLiteral("DataTime")), QStringLiteral("ontem"));
    }

    void withoutDocumentsFolderOnlyTreeAndEmptyValues()
    {
        // Without Documents the whole tree is still written, but Color_Scheme is present and
        // empty, auto_save is absent, and no Documents folder is made.
        QVERIFY(QDir(documents()).removeRecursively());
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        const Registry contents = registryContents();
        QCOMPARE(contents.value(ScreenKey + QStringLiteral("\\Application")).value(QStringLiteral("Color_Scheme"),
                                                                               QStringLiteral("missing")),
                 QString());
        QVERIFY(!contents.value(ScreenKey + QStringLiteral("\\Application")).contains(QStringLiteral("auto_save")));
        QVERIFY(contents.contains(ScreenKey + QStringLiteral("\\Sounds")));
        QVERIFY(!QFileInfo::exists(documents()));
    }

    void writeOnlyWhereTheValueExists()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        // auto_save exists after init, so the write takes effect.
        QVERIFY(reg.WriteSetting(QStringLiteral("auto_save"), QStringLiteral("False"), ProductZentScreen));
        QCOMPARE(reg.ReadSetting(QStringLiteral("auto_save"), ProductZentScreen), QStringLiteral("False"));

        const QByteArray before = registryBytes();
        // A name no key holds and DataTime, which init never writes, still give true but leave
        // every byte of the file as it was.
        QVERIFY(reg.WriteSetting(QStringLiteral("nunca_criado"), QStringLiteral("x"), ProductZentScreen));
        QVERIFY(reg.WriteSetting(QStringLiteral("DataTime"), QStringLiteral("x")));
        QCOMPARE(registryBytes(), before);
        QVERIFY(reg.ReadSetting(QStringLiteral("nunca_criado")).isEmpty());
    }

    void ensureCreatesOnlyWhereMissingOrEmpty()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        // DataTime is absent, so the default is written; the second call finds it set and keeps
        // "hoje".
        QVERIFY(reg.EnsureSetting(QStringLiteral("DataTime"), QStringLiteral("hoje")));
        QCOMPARE(reg.ReadSetting(QStringLiteral("DataTime")), QStringLiteral("hoje"));
        QVERIFY(reg.EnsureSetting(QStringLiteral("DataTime"), QStringLiteral("amanhã")));
        QCOMPARE(reg.ReadSetting(QStringLiteral("DataTime")), QStringLiteral("hoje"));
        // ultimo exists but is empty after init, which counts as missing, so it takes the default.
        QVERIFY(reg.EnsureSetting(QStringLiteral("ultimo"), QStringLiteral("/a.zif")));
        QCOMPARE(reg.ReadSetting(QStringLiteral("ultimo")), QStringLiteral("/a.zif"));
        // An empty default leaves the value empty, which is not "set".
        QVERIFY(!reg.EnsureSetting(QStringLiteral("Repositorio"), QString()));
        // Though the call returns false, Repositorio now exists in the Application key.
        QVERIFY(registryContents()[ScreenKey + QStringLiteral("\\Application")].contains(QStringLiteral("Repositorio")));
        // The updater's key does not exist: nothing can be created there.
        QVERIFY(!reg.ProductKeyExists(ProductZentUpdater));
        // With the updater's key absent, EnsureSetting fails and creates no key for it.
        QVERIFY(!reg.EnsureSetting(QStringLiteral("Color_Scheme"), QStringLiteral("6908265"), ProductZentUpdater));
        QVERIFY(!registryContents().contains(Hkcu + QStringLiteral("\\SOFTWARE\\Zentavo\\ZentUpdater")));
    }

    void siblingValues()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        QVERIFY(reg.ProductKeyExists(ProductZentScreen));
        // A ZentScreen init makes no ZentData key, so this read is empty.
        QVERIFY(reg.ReadSetting(QStringLiteral("DirProjetos"), ProductZentData).isEmpty());

        // writeRegistry replaces the whole file, so only the updater key is left.
        writeRegistry("[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentUpdater\\Application]\n"
                      "\"ApplicationName\"=\"ZentUpdater.exe\"\n"
                      "\"Color_Scheme\"=\"\"\n");
        QVERIFY(reg.ProductKeyExists(ProductZentUpdater));
        QCOMPARE(reg.ReadSetting(QStringLiteral("ApplicationName"), ProductZentUpdater),
                 QStringLiteral("ZentUpdater.exe"));
        // The stored empty Color_Scheme counts as missing, so the default is written.
        QVERIFY(reg.EnsureSetting(QStringLiteral("Color_Scheme"), QStringLiteral("6908265"), ProductZentUpdater));
        QCOMPARE(reg.ReadSetting(QStringLiteral("Color_Scheme"), ProductZentUpdater), QStringLiteral("6908265"));
    }

    // product is the raw code; the rows show codes 1 to 7 leading to ZentData, ZentScreen,
    // ZentTask, ZentUpdater, ZentUploader, ZentUMPC and ZentSniffer. A name outside a product's
    // table falls back to the bare product key, and codes 0 and 8 give an empty path.
    void routing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("product");
        QTest::addColumn<QString>("key");
        const QString z = QStringLiteral("SOFTWARE\\Zentavo\\");
        QTest::newRow("projects of the configurator") << "DirProjetos" << 1 << z + "ZentData\\Application";
        QTest::newRow("sounds of this program") << "SoundsDir" << 2 << z + "ZentScreen\\Sounds";
        QTest::newRow("name outside the table") << "Qualquer" << 2 << z + "ZentScreen";
        // Differs from Color_Scheme only in case, so it is not matched and gets the bare product
        // key.
        QTest::newRow("names compare with case") << "color_scheme" << 2 << z + "ZentScreen";
        QTest::newRow("order toggle") << "mostrar_ordem" << 2 << z + "ZentScreen\\Application";
        QTest::newRow("tabs of the configurator only") << "ver_abas" << 2 << z + "ZentScreen";
        QTest::newRow("tabs of the configurator") << "ver_abas" << 1 << z + "ZentData\\Application";
        QTest::newRow("configurator has no sounds") << "SoundsDir" << 1 << z + "ZentData";
        QTest::newRow("configurator templates") << "TemplatesDir" << 1 << z + "ZentData\\Templates";
        QTest::newRow("task icons") << "IconDir" << 3 << z + "ZentTask\\Icones";
        QTest::newRow("updater scheme") << "Color_Scheme" << 4 << z + "ZentUpdater\\Application";
        QTest::newRow("updater file") << "File" << 4 << z + "ZentUpdater\\Application";
        QTest::newRow("uploader has no templates") << "TemplatesDir" << 5 << z + "ZentUploader";
        QTest::newRow("uploader cabs") << "CABs" << 5 << z + "ZentUploader\\Application";
        QTest::newRow("umpc sounds") << "SoundsVR" << 6 << z + "ZentUMPC\\Sounds";
        QTest::newRow("sniffer serial") << "serial_port" << 7 << z + "ZentSniffer\\Serial";
        QTest::newRow("sniffer log") << "autorun" << 7 << z + "ZentSniffer\\Log";
        QTest::newRow("no product") << "ultimo" << 0 << QString();
        QTest::newRow("unknown product") << "ultimo" << 8 << QString();
    }

    void routing()
    {
        QFETCH(QString, name);
        QFETCH(int, product);
        QFETCH(QString, key);
        // KeyPathFor is static and works only on the name and code, with no file involved.
        QCOMPARE(TRegZentavo::KeyPathFor(name, quint8(product)), key);
    }

    void codesOutsideTheFamilyMeanTheDefaultProduct()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        // Code 9 lies outside the family, yet init succeeds on the object's own product; reading
        // with 200 likewise gives the default scheme.
        QVERIFY(reg.InitProductKeys(9));
        QCOMPARE(reg.ReadSetting(QStringLiteral("Color_Scheme"), 200), QStringLiteral("15647140"));
    }

    void noProductShowsMessage()
    {
        QStringList messages;
        // The third argument collects each message text the object reports.
        const TRegZentavo reg(ProductDefault, ProgramPath,
                              [&messages](const QString &m) { messages.append(m); });
        // Each of the five calls with no product reports one message and fails, and no settings
        // file is made.
        QVERIFY(reg.ReadSetting(QStringLiteral("ultimo"), ProductDefault).isEmpty());
        QVERIFY(!reg.WriteSetting(QStringLiteral("ultimo"), QStringLiteral("x")));
        QVERIFY(!reg.EnsureSetting(QStringLiteral("ultimo"), QStringLiteral("x")));
        QVERIFY(!reg.ProductKeyExists(ProductDefault));
        QVERIFY(!reg.InitProductKeys(ProductDefault));
        const QString plain = QStringLiteral("Indique um software para inicialização!");
        // The first text, from ReadSetting, is not the same string as the four that follow.
        QCOMPARE(messages, (QStringList{QStringLiteral("Indique um software para incialização!"), plain,
                                        plain, plain, plain}));
        QVERIFY(!QFile::exists(RegistryFile::defaultPath()));

        // A named product needs no default.
        QVERIFY(reg.ReadSetting(QStringLiteral("DirProjetos"), ProductZentData).isEmpty());
        // A named product reports nothing, so the count stays at five.
        QCOMPARE(messages.size(), 5);
    }

    // A command reads the settings file once and writes it at most once,
    // however many values it looks at.
    void oneReadingAndOneWritingPerCommand()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        FileAccess first = accessDuring([&] { QVERIFY(reg.InitProductKeys(ProductZentScreen)); });
        QCOMPARE(first.opened, 0); // there was no file yet
        // One creation and no open, since the file did not exist before.
        QCOMPARE(first.replaced, 1);

        FileAccess again = accessDuring([&] { QVERIFY(reg.InitProductKeys(ProductZentScreen)); });
        // A second init reads once; whether it rewrites is left open, but at most once.
        QCOMPARE(again.opened, 1);
        QVERIFY(again.replaced <= 1);

        FileAccess ensure = accessDuring([&] { QVERIFY(reg.EnsureSetting(QStringLiteral("ultimo"), QStringLiteral("x"))); });
        QCOMPARE(ensure.opened, 1);
        // EnsureSetting and WriteSetting each read once and put the file in place once.
        QCOMPARE(ensure.replaced, 1);

        FileAccess write = accessDuring([&] { QVERIFY(reg.WriteSetting(QStringLiteral("debug"), QStringLiteral("True"))); });
        QCOMPARE(write.opened, 1);
        QCOMPARE(write.replaced, 1);

        FileAccess read = accessDuring([&] { QCOMPARE(reg.ReadSetting(QStringLiteral("debug")), QStringLiteral("True")); });
        QCOMPARE(read.opened, 1);
        // A pure read never puts a new file in place.
        QCOMPARE(read.replaced, 0);
    }

    void garbledRegistryFailsWithoutLoss()
    {
        const QByteArray garbled = "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                                   "\"Color_Scheme\"=\"6908265\n";
        writeRegistry(garbled);
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        // Every call then fails or reads empty, and the file keeps its exact bytes.
        QVERIFY(!reg.InitProductKeys(ProductZentScreen));
        QVERIFY(reg.ReadSetting(QStringLiteral("Color_Scheme")).isEmpty());
        QVERIFY(!reg.EnsureSetting(QStringLiteral("Color_Scheme"), QStringLiteral("15647140")));
        QVERIFY(!reg.WriteSetting(QStringLiteral("Color_Scheme"), QStringLiteral("15647140")));
        QCOMPARE(registryBytes(), garbled);
    }

    // A run that starts on a settings file it cannot read gets, in memory,
    // every setting a first start writes, keeps what it changes until it
    // ends, and never opens the file again.
    void unreadableFileGivesTheFirstStartSettingsInMemory()
    {
        const TRegZentavo reg(ProductZentScreen, ProgramPath);
        const QStringList names = {
            QStringLiteral("Color_Scheme"), QStringLiteral("ApplicationName"), QStringLiteral("CurrentDir"),
            QStringLiteral("DirProjetos"), QStringLiteral("ultimo"), QStringLiteral("SalvarWeb"),
            QStringLiteral("Version"), QStringLiteral("debug"), QStringLiteral("compactar"),
            QStringLiteral("IconDir"), QStringLiteral("IconVersion"), QStringLiteral("ImagesDir"),
            QStringLiteral("SecImagesDir"), QStringLiteral("ImagensVersion"), QStringLiteral("IRDir"),
            QStringLiteral("IRVersion"), QStringLiteral("TemplatesDir"), QStringLiteral("TemplatesVersion"),
            QStringLiteral("SoundsDir"), QStringLiteral("SoundsVR"), QStringLiteral("mostrar_ordem"),
            QStringLiteral("auto_save")};
        const auto readAll = [&] {
            QMap<QString, QString> values;
            for (const QString &name : names)
                values.insert(name, reg.ReadSetting(name));
            return values;
        };
        QVERIFY(reg.InitProductKeys(ProductZentScreen));
        const QMap<QString, QString> firstStart = readAll();
        // Values from a first start on a fresh file, the reference for the in-memory run below.
        QCOMPARE(firstStart.value(QStringLiteral("DirProjetos")), documents() + QStringLiteral("ZentScreen/Projetos"));

        QFile::remove(RegistryFile::defaultPath());
        // Removed so the run below has to make the data folders again.
        QDir(documents() + QStringLiteral("ZentScreen")).removeRecursively();
        const QByteArray garbled = "[HKEY_CURRENT_USER\\SOFTWARE\\Zentavo\\ZentScreen\\Application]\n"
                                   "\"DirProjetos\"=\"/em/outro/lugar\"\n"
                                   "\"ultimo\"=\"nada\n";
        writeRegistry(garbled);
        QString problem;
        // Fails and puts the reason, with the line of the text, into problem.
        QVERIFY(!RegistryOpenForRun(&problem));
        QCOMPARE(problem, QStringLiteral("linha 3: valor ilegível"));

        // Everything happens in memory: values match the first start, the write and the ensure
        // succeed, and the file is neither opened nor replaced.
        const FileAccess access = accessDuring([&] {
            QVERIFY(reg.InitProductKeys(ProductZentScreen));
            QCOMPARE(readAll(), firstStart);
            QVERIFY(reg.WriteSetting(QStringLiteral("ultimo"), QStringLiteral("/p/Casa/Casa.zif")));
            QCOMPARE(reg.ReadSetting(QStringLiteral("ultimo")), QStringLiteral("/p/Casa/Casa.zif"));
            QVERIFY(reg.EnsureSetting(QStringLiteral("Color_Scheme"), QStringLiteral("1")));
        });
        QCOMPARE(access.opened, 0);
        QCOMPARE(access.replaced, 0);
        QCOMPARE(registryBytes(), garbled);
        // The data folders a first start makes.
        QVERIFY(QFileInfo(documents() + QStringLiteral("ZentScreen/Projetos")).isDir());
        QVERIFY(QFileInfo(documents() + QStringLiteral("ZentScreen/Sounds")).isDir());
    }
};

ZENT_TEST_MAIN_CORE(TestSettings)
#include "tst_settings.moc"
