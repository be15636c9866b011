/*
 * Creates, fills and binds RGBA8 textures, each owned by one Texture object. FromImage and Blank
 * both get a name with its sampling state from MakeTexture and then give it storage through
 * Allocate; Update refills that storage or calls Allocate again. Creating or updating a texture
 * binds it to the active texture unit and leaves it there, so a Bind made earlier on that unit no
 * longer holds.
 */
#include "engine/gfx/texture.hpp"

#include <epoxy/gl.h>

#include <utility>

namespace vexlo {

namespace {

GLuint MakeTexture(TextureFilter filter, TextureWrap wrap) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Magnification has no mipmapped mode in GL, so LinearMipmapped falls back to bilinear here.
    const GLint mag = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint min = filter == TextureFilter::Point    ? GL_NEAREST
                      : filter == TextureFilter::Linear ? GL_LINEAR
                                                        : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    const GLint w = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    return id;
}

}  // namespace

Texture Texture::FromImage(const Image& image, TextureFilter filter, TextureWrap wrap) {
    Texture texture;
    texture.texture_ = MakeTexture(filter, wrap);
    // Must be set before Allocate, which reads it to decide whether to build mipmaps.
    texture.filter_ = filter;
    texture.Allocate(image.width(), image.height(), image.data());
    return texture;
}

Texture Texture::Blank(int width, int height, TextureFilter filter) {
    Texture texture;
    // A blank texture has just its base level. With a mipmapped filter GL would treat it as
    // incomplete and not sample it properly, so plain bilinear is used.
    texture.texture_ = MakeTexture(filter == TextureFilter::LinearMipmapped ? TextureFilter::Linear : filter,
                                   TextureWrap::Clamp);
    texture.filter_ = filter;
    texture.Allocate(width, height, nullptr);
    return texture;
}

// Null pixels reserve storage with undefined contents. Calling this again replaces the storage
// under the same GL name, so an id handed out earlier stays usable.
void Texture::Allocate(int width, int height, const void* pixels) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (pixels != nullptr && filter_ == TextureFilter::LinearMipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

// Does nothing on a default-constructed or moved-from texture.
void Texture::Update(const Image& image) {
    if (texture_ == 0) return;
    if (image.width() != width_ || image.height() != height_) {
        Allocate(image.width(), image.height(), image.data());
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    // GL does not refresh the smaller levels by itself; without this, distant views would show the
    // old picture.
    if (filter_ == TextureFilter::LinearMipmapped) glGenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Bind(int unit) const {
    // The unit is selected first because glBindTexture acts on the active one. It stays active
    // afterwards.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
}

Texture::~Texture() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
}

// Zeroing the source's name keeps its destructor from deleting the texture now owned here.
Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, 0)), width_(other.width_), height_(other.height_), filter_(other.filter_) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        if (texture_ != 0) glDeleteTextures(1, &texture_);
        texture_ = std::exchange(other.texture_, 0);
        width_ = other.width_;
        height_ = other.height_;
        filter_ = other.filter_;
    }
    return *this;
}

}  // namespace vexlo
