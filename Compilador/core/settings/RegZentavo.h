#pragma once

#include <QString>

#include <functional>

// Product codes of the maker's family; 0 means the instance's default product.
enum ProductCode : quint8 {
    ProductDefault = 0,
    ProductZentData = 1,
    ProductZentScreen = 2,
    ProductZentTask = 3,
    ProductZentUpdater = 4,
    ProductZentUploader = 5,
    ProductZentUMPC = 6,
    ProductZentSniffer = 7,
};

// The settings store. Knows the family's key tree "SOFTWARE\Zentavo\<product>"
// with its fixed subkeys, and routes each value name to its subkey. One short
// lived instance per use; it keeps nothing open between calls.
class TRegZentavo {
public:
    // Where the plain "no product" message goes (the GUI passes a message box;
    // left empty it goes to the log).
    using MessageSink = std::function<void(const QString &)>;

    TRegZentavo(quint8 defaultProduct, const QString &programPath, MessageSink sink = {});

    bool ProductKeyExists(quint8 product) const;
    bool InitProductKeys(quint8 product) const;
    QString ReadSetting(const QString &name, quint8 product = ProductDefault) const;
    bool WriteSetting(const QString &name, const QString &value,
                      quint8 product = ProductDefault) const;
    bool EnsureSetting(const QString &name, const QString &defaultValue,
                       quint8 product = ProductDefault) const;

    // Full key path of a value of a product, e.g.
    // "SOFTWARE\Zentavo\ZentScreen\Sounds" for "SoundsDir" of product 2; empty
    // for a code outside 1 to 7.
    static QString KeyPathFor(const QString &name, quint8 product);

private:
    quint8 resolve(quint8 product) const;
    // The product resolved; ProductDefault, with the message told, when none is.
    quint8 resolveOrTell(quint8 product, const QString &message) const;
    void tell(const QString &message) const;
    quint8 m_defaultProduct;
    QString m_programPath;
    MessageSink m_sink;
};
