#pragma once

#include <QList>

// Problems the compile finds in a project. A problem is a coded integer:
// severity in the bits from 16 up (0 error, 1 warning), subject in bits 8 to
// 15 (0 screen, 1 picture, 2 scene, 3 monitoring item, 4 object, 5 sound) and
// the detail in the low byte. Problems never stop a compile; they are only
// listed, and turned into sentences by whoever shows them.
// Codes without a pass that raises them are kept for their sentences.
namespace ProblemCode {
constexpr int PictureNotFound = 0x100;
constexpr int SceneUnset = 0x200;
constexpr int SceneNotFound = 0x201;
constexpr int MonitoringNotFound = 0x300;
constexpr int MonitoringMisconfigured = 0x301;
constexpr int ObjectNotFound = 0x400;
constexpr int ObjectDuplicated = 0x401;
constexpr int ObjectMisconfigured = 0x403;
constexpr int SoundUnset = 0x500;
constexpr int SoundFileNotFound = 0x501;
constexpr int SoundInvalid = 0x503;
constexpr int ScreenLinkMissing = 0x10000;
constexpr int ScreenUnreferenced = 0x10001;
constexpr int ScreenLinkToOwnScreen = 0x10002;
constexpr int PictureInvalid = 0x10101;
constexpr int PictureSizeDiffers = 0x10102;
constexpr int PictureSizeRounded = 0x10103;
constexpr int SceneRefersToItself = 0x10202;
constexpr int MonitoringRefersToItself = 0x10302;
constexpr int ObjectNameRepeated = 0x10402;
constexpr int ObjectNotConfigured = 0x10404;
constexpr int SoundNameRepeated = 0x10502;
// Two screens of one menu share a name: counted, but has no sentence.
constexpr int ScreenNameRepeated = 3;
} // namespace ProblemCode

// How grave a problem is; set from its code when it is described.
enum ProblemSeverity : int {
    SeverityError = 0,
    SeverityWarning = 1,
    SeverityCaution = 2,
    SeverityOther = 3,
};

// What kind of thing a problem belongs to.
enum ProblemObjectKind : int {
    ObjectPushButton = 0,
    ObjectFeedbackButton = 1,
    ObjectTrackBar = 2,
    ObjectWeb = 3,
    ObjectCamera = 4,
    ObjectBattery = 5,
    ObjectSignalMonitor = 6,
    ObjectClock = 7,
    ObjectScreen = 8,
};

// Which part of it.
enum ProblemCategory : int {
    CategoryPicture = 0,
    CategoryOnPicture = 1,
    CategoryOffPicture = 2,
    CategoryScene = 3,
    CategoryMonitoring = 4,
    CategoryScreenLink = 5,
    CategorySound = 6,
    CategoryObject = 7,
};

// Where a problem was found: menu and screen positions in the compiled
// menus, the object's index within its kind on that screen (-1 for the
// screen itself) and the action's index (-1 when none). The verification
// window keeps these as its problem list (TLogError); the sentence shown for
// one is built apart from it, from the compiled menus.
struct CompileProblem {
    int menu = -1;
    int screen = -1;
    int component = -1;
    int action = -1;
    int objectKind = ObjectScreen;
    int category = CategoryPicture;
    int code = 0;
    bool operator==(const CompileProblem &) const = default;
};
using TLogError = CompileProblem;

// Receives the problems of a compile as they are found, and one progress
// step per item the passes walk (menus, screens, objects).
class ProblemSink {
public:
    virtual ~ProblemSink() = default;
    virtual void AddProblem(const CompileProblem &problem) = 0;
    virtual void StepProgress() {}
};

// Keeps every problem in the order found and counts the steps.
class ProblemList : public ProblemSink {
public:
    void AddProblem(const CompileProblem &problem) override { m_problems.append(problem); }
    void StepProgress() override { ++m_steps; }

    const QList<CompileProblem> &problems() const { return m_problems; }
    int steps() const { return m_steps; }
    void clear()
    {
        m_problems.clear();
        m_steps = 0;
    }

private:
    QList<CompileProblem> m_problems;
    int m_steps = 0;
};
