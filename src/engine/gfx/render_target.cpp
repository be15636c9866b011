/*
 * Owns the GL framebuffer and depth buffer behind offscreen drawing and copies drawn pixels back
 * to the CPU. Create assembles the attachments around a blank texture, Bind directs drawing into
 * them, and ReadPixels borrows the binding for a moment to read them. Zero marks a GL name not
 * held, which lets moves and Release share one cleanup path.
 */
#include "engine/gfx/render_target.hpp"

#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace vexlo {

// Leaves framebuffer 0 bound on success, not the one bound before the call. If the attachments are
// rejected, the local target's destructor frees what was made.
Result<RenderTarget> RenderTarget::Create(int width, int height, bool withDepth) {
    if (width <= 0 || height <= 0) return Error{"A render target needs a positive size"};
    RenderTarget target;
    target.color_ = Texture::Blank(width, height);
    glGenFramebuffers(1, &target.framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color_.id(), 0);
    if (withDepth) {
        glGenRenderbuffers(1, &target.depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth_);
    }
    // The check looks at the bound framebuffer, so it has to run before the unbind below.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return Error{"Render target incomplete (status " + std::to_string(status) + ")"};
    return target;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, color_.width(), color_.height());
}

void RenderTarget::BindWindow(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

// Restores the earlier binding, so it can be called in the middle of drawing to another target.
Image RenderTarget::ReadPixels() const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    Image image = ReadFramebuffer(color_.width(), color_.height());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return image;
}

Image ReadFramebuffer(int width, int height) {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL delivers the bottom row first, while an Image starts at the top.
    image.FlipVertically();
    return image;
}

// Zeroing the names makes a second call do nothing. The colour texture is left to its own
// destructor or move assignment.
void RenderTarget::Release() {
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    depth_ = framebuffer_ = 0;
}

RenderTarget::~RenderTarget() { Release(); }

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : framebuffer_(std::exchange(other.framebuffer_, 0)), depth_(std::exchange(other.depth_, 0)),
      color_(std::move(other.color_)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    // Without this test, self-assignment would delete the very framebuffer it means to keep.
    if (this != &other) {
        Release();
        framebuffer_ = std::exchange(other.framebuffer_, 0);
        depth_ = std::exchange(other.depth_, 0);
        color_ = std::move(other.color_);
    }
    return *this;
}

}  // namespace vexlo
