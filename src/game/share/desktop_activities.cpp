/*
 * Shares a level as a picture and lets the player pick one through the file dialog. Share defers a
 * step until the frame is drawn; the step reads the panel's pixels back, encodes them as PNG,
 * writes two files, sets the clipboard and hides the prompt. The deferred step and the dialog's
 * answer can both arrive after this object is gone, so each holds a weak reference to alive_ and
 * does nothing once it has expired. Update has to be called regularly to let go of finished folder
 * programs.
 */
#include "game/share/desktop_activities.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/level/picture_encoder.hpp"
#include "core/level/shared_picture_name.hpp"
#include "engine/gfx/render_target.hpp"
#include "engine/platform/clipboard.hpp"
#include "engine/platform/desktop_folders.hpp"
#include "engine/system/desktop_file_store.hpp"

namespace vexlo {

namespace {

constexpr int MAX_COPIES = 1000;
constexpr const char* PICKER_TITLE = "Select a Vexlo QR code";

// The pixels of `rect` (window pixels, rounded outwards to whole drawable pixels) from the frame
// just drawn, opaque.
RgbaPicture CaptureFrame(const Window& window, const std::array<glm::vec2, 4>& corners) {
    const PixelSize drawable = window.drawableSize();
    const PixelSize size = window.windowSize();
    // Corners come in window units, the framebuffer in pixels: a window 800 wide with a drawable
    // of 1600 gives a factor of 2. The lower limit of 1 keeps a zero-sized window from dividing by
    // zero.
    const float sx = static_cast<float>(drawable.width) / static_cast<float>(std::max(1, size.width));
    const float sy =
        static_cast<float>(drawable.height) / static_cast<float>(std::max(1, size.height));
    // The box starts inside out and the corners pull its sides into place, so they may come in any
    // order.
    int x0 = drawable.width;
    int y0 = drawable.height;
    int x1 = 0;
    int y1 = 0;
    for (const glm::vec2& corner : corners) {
        const int x = static_cast<int>(std::lround(corner.x * sx));
        const int y = static_cast<int>(std::lround(corner.y * sy));
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    x0 = std::clamp(x0, 0, drawable.width);
    x1 = std::clamp(x1, 0, drawable.width);
    y0 = std::clamp(y0, 0, drawable.height);
    y1 = std::clamp(y1, 0, drawable.height);
    RgbaPicture picture;
    // A panel wholly outside the frame collapses to nothing here, and SharePicture turns the empty
    // picture into an error.
    if (x1 <= x0 || y1 <= y0) return picture;
    const Image frame = ReadFramebuffer(drawable.width, drawable.height);
    picture.width = x1 - x0;
    picture.height = y1 - y0;
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgba8 p = frame.At(x0 + x, y0 + y);
            std::uint8_t* out = picture.pixels.data() + (y * picture.width + x) * 4;
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = 255;
        }
    }
    return picture;
}

}  // namespace

// alive_ is the one lasting strong reference. It goes when the object is destroyed, and callbacks
// still waiting then fail to lock their weak copies.
DesktopActivities::DesktopActivities(DesktopActivitiesServices services)
    : services_(std::move(services)), alive_(std::make_shared<DesktopActivities*>(this)) {}

DesktopActivities::~DesktopActivities() = default;

Result<std::filesystem::path> DesktopActivities::WriteNewFile(
    const std::filesystem::path& folder, const std::function<std::string(int)>& nameFor,
    std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return Error{"cannot make " + folder.string() + ": " + error.message()};
    for (int copy = 1; copy <= MAX_COPIES; ++copy) {
        const std::filesystem::path path = folder / nameFor(copy);
        // O_EXCL: a file that exists, even one made a moment ago by someone else, is never opened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            // A taken name moves on to the next copy number; a different error ends the search at
            // once.
            if (errno == EEXIST) continue;
            return Error{"cannot create " + path.string() + ": " + std::strerror(errno)};
        }
        std::string_view rest = bytes;
        bool ok = true;
        while (!rest.empty() && ok) {
            const ssize_t count = ::write(fd, rest.data(), rest.size());
            // A signal that arrives before a byte was written is no failure, and the same bytes
            // are tried again.
            if (count < 0 && errno == EINTR) continue;
            // write may take fewer bytes than offered, so the loop goes on with the rest. A count
            // of 0 is a failure, or the loop could spin for ever.
            ok = count > 0;
            if (ok) rest.remove_prefix(static_cast<std::size_t>(count));
        }
        // close stands first so that the descriptor is closed even after a failed write. Its own
        // result counts too, since a write error may be reported only on closing.
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            ::unlink(path.c_str());
            return Error{"cannot write " + path.string()};
        }
        return path;
    }
    return Error{"too many pictures of this level in " + folder.string()};
}

// Has to run while the drawn frame is still in the framebuffer. The first step that fails ends it,
// so the pictures folder is left alone when the screenshot cannot be written.
Result<std::filesystem::path> DesktopActivities::SharePicture(ShareLevelPrompt& prompt) {
    if (services_.window == nullptr) return Error{"no window to capture"};
    const RgbaPicture picture = CaptureFrame(*services_.window, prompt.panel().WindowCorners());
    if (picture.empty()) return Error{"the share panel is not on screen"};
    const std::string png = EncodePictureAsPng(picture, {{"Description", SHARE_MESSAGE}});

    DesktopFileStore files;
    const std::filesystem::path screenshot = services_.internalDataPath / SCREENSHOT_FILE;
    if (Result<Done> written = files.Write(screenshot.string(), png); !written) {
        return Error{written.error()};
    }
    const SharedLevel& level = prompt.shown();
    const std::filesystem::path folder =
        (services_.picturesFolder ? services_.picturesFolder() : DesktopFolders::PicturesFolder()) /
        PICTURES_SUBFOLDER;
    return WriteNewFile(
        folder,
        [&level](int copy) {
            return SharedPictureFileName(level.title, level.levelHashCode, copy);
        },
        png);
}

// `done` gets the result whether or not the picture was written, but is not called if this object
// is gone by then. The prompt is held by reference and has to live until the step runs.
void DesktopActivities::Share(ShareLevelPrompt& prompt,
                              std::function<void(Result<std::filesystem::path>)> done) {
    std::weak_ptr<DesktopActivities*> alive = alive_;
    auto step = [alive, &prompt, done = std::move(done)] {
        const auto self = alive.lock();
        if (!self) return;
        Result<std::filesystem::path> picture = (*self)->SharePicture(prompt);
        // A friend can paste the level even where the picture cannot go.
        (void)Clipboard::SetText(prompt.shown().levelString);
        // Comes after the capture and the clipboard, which both take their content from the
        // prompt.
        prompt.popup().Hide();
        if (done) done(std::move(picture));
    };
    if (services_.afterFrameDrawn) {
        services_.afterFrameDrawn(std::move(step));
    } else {
        // Without a scheduler the step runs before Share returns, on whatever the framebuffer
        // holds at that moment.
        step();
    }
}

bool DesktopActivities::ChoosePhoto(FilePicker::Answer answer) {
    if (services_.filePicker == nullptr) return false;
    // A dialog already open counts as success, but the new answer is dropped and the first
    // caller's stays in force.
    if (services_.filePicker->Busy()) return true;
    // The dialog outlives the screen that opened it; an answer after the screen is gone is dropped.
    std::weak_ptr<DesktopActivities*> alive = alive_;
    return services_.filePicker->Open(
        PICKER_TITLE, [alive, answer = std::move(answer)](const std::string& path) {
            if (alive.lock()) answer(path);
        });
}

void DesktopActivities::OpenFolder(const std::filesystem::path& folder) {
    if (Result<std::unique_ptr<ChildProcess>> opener = DesktopFolders::OpenFolder(folder)) {
        // The handle is kept so that Update can poll the program for its end; a failed start is
        // passed over.
        folderOpeners_.push_back(std::move(opener).value());
    }
}

void DesktopActivities::Update() {
    std::erase_if(folderOpeners_, [](const std::unique_ptr<ChildProcess>& opener) {
        return opener->Poll().has_value();
    });
}

}  // namespace vexlo
