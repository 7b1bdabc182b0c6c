#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

class EditingContext;
class ProjectConversion;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTabWidget;
class QToolButton;
class RibbonBar;

// "Conversor de Formato de Projeto": writes a copy of the open project for
// another device screen size, with its pictures resized into the new
// project's "Images" folder. The open project is never changed. Made anew
// for each opening, shown without blocking, released when it closes.
class TForm_ImageEditor : public QWidget {
    Q_OBJECT
public:
    static const QString CreateQuestion;   // "Você deseja criar o arquivo do projeto convertido?"
    static const QString PicturesQuestion; // "Você deseja redimensionar as imagens para o novo projeto?"

    explicit TForm_ImageEditor(QWidget *parent = nullptr);

    void SetContext(EditingContext *context) { m_context = context; }
    // "DirProjetos": where converted projects are made.
    void SetProjectsFolder(const QString &folder) { m_projectsFolder = folder; }
    // Packs the converted project file when projects are kept zipped; null
    // when they are not. It packs the project where it is built, before it
    // is moved to projectFolder, which the archive records. False, with the
    // reason, when packing failed.
    using Packer = std::function<bool(const QString &projectFile, const QString &projectFolder, QString *error)>;
    void SetPacker(Packer packer) { m_packer = std::move(packer); }

    void SetColorScheme(int code);
    int ColorScheme() const { return m_colorScheme; }
    QString RibbonScheme() const;
    void SetOriginalWidth(int width);
    void SetOriginalHeight(int height);
    double WidthFactor() const { return m_widthFactor; }
    double HeightFactor() const { return m_heightFactor; }
    double ProportionFactor() const { return m_proportionFactor; }

    // ---- components
    QLabel *label_largura() const { return m_labelWidth; }
    QLabel *Label_Altura() const { return m_labelHeight; }
    QLineEdit *EditLargura() const { return m_editWidth; }
    QLineEdit *EditComprimento() const { return m_editHeight; }
    QCheckBox *Check_ManterProporcao() const { return m_keepProportion; }
    QLabel *Label_Proporcao() const { return m_labelProportion; }
    QLineEdit *Edit_Projeto_Name() const { return m_projectName; }
    QLabel *Label_Inf_Arquivos() const { return m_infFiles; }
    QLabel *Label_Inf_Convertidos() const { return m_infConverted; }
    QLabel *Label_Inf_Erro() const { return m_infErrors; }
    QLabel *Label_Status() const { return m_status; }
    QLabel *Label_Arquivo() const { return m_file; }
    QLabel *Label_TamanhoOriginal() const { return m_originalSize; }
    QLabel *Label_TamanhoNovo() const { return m_newSize; }
    QLabel *PNGDemonstracao() const { return m_preview; }
    QTabWidget *Pages() const { return m_tabs; }
    RibbonBar *Ribbon() const { return m_ribbon; }
    QProgressBar *suiProgressBar1() const { return m_progress; }
    QToolButton *suiButton1() const { return m_start; }
    QToolButton *ToolButton4() const { return m_close; }

signals:
    // After every change a conversion makes on disk, before the new project
    // is moved into its place.
    void ConversionStep();

public slots:
    void FormShow();
    void EditLarguraKeyDown();
    void EditComprimentoKeyDown();
    void Check_ManterProporcaoClick();
    void Button_ConverteClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showProportion(double factor);
    void showFactors();
    // The factor from a side's original size to `size`; 1 when it had none.
    static double factorOf(double size, int original);
    void setOriginal(int size, QLabel *label, QLineEdit *edit, int *current, double *factor);
    void sizeEdited(QLineEdit *edited, int original, QLineEdit *other, int otherOriginal, double *ownFactor);
    void notify(const QString &text);
    void showPreview(const QString &file);
    void convertPictures(ProjectConversion &conversion);

    QPointer<EditingContext> m_context;
    QString m_projectsFolder;
    Packer m_packer;
    int m_colorScheme = 0;
    // The screen size the window was opened with.
    QSize m_currentSize{0, 0};
    double m_widthFactor = 1.0;
    double m_heightFactor = 1.0;
    double m_proportionFactor = 1.0;

    RibbonBar *m_ribbon;
    QFrame *m_panel;
    QTabWidget *m_tabs;
    QLabel *m_labelWidth;
    QLabel *m_labelHeight;
    QLineEdit *m_editWidth;
    QLineEdit *m_editHeight;
    QCheckBox *m_keepProportion;
    QLabel *m_labelProportion;
    QLineEdit *m_projectName;
    QLabel *m_infFiles;
    QLabel *m_infConverted;
    QLabel *m_infErrors;
    QLabel *m_status;
    QLabel *m_file;
    QLabel *m_originalSize;
    QLabel *m_newSize;
    QLabel *m_preview;
    QProgressBar *m_progress;
    QToolButton *m_start;
    QToolButton *m_close;
};
