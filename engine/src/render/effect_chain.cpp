// Command lists run at the camera's effect points.
//
// Design notes. A chain such as "copy the camera image into a temporary, reduce it, enlarge it, draw the
// final pass back into the camera image" would cost three full-screen passes where one is enough. Two
// plain copies can be skipped without changing a single pixel:
//  - a copy into a fresh temporary of the same size and format: the temporary shares the source's
//    pixels, provided nothing writes the source or the temporary while the temporary is still read;
//  - a copy into a fresh temporary of another size from a point-filtered source (an enlargement
//    without smoothing): when every later read of the temporary is a @texelmapped pass drawing into a
//    target of the temporary's size, reading the small source through the same whole-number mapping
//    gives exactly the pixels the enlargement would have held.
// Both are decided by looking ahead in the command list up to the temporary's release. A temporary
// that shares pixels and must be read in some other way is made real (copied) first.
//
// The camera's picture (CameraTarget after the image effects) is written where it ends: the last pass
// of a chain draws into the screen itself when the camera's viewport is the whole screen, so the
// image is not drawn once more only to be copied. Until a list writes the picture, reading it reads the
// image.
//
// One runner serves every list: its temporaries live in a vector kept from run to run and name them
// by pointing at the commands' own names, so a frame's lists run without allocating.
#include "src/render/effect_chain.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "src/render/blit.h"
#include "src/render/gpu.h"

namespace engine {
namespace {

using Cmd = CommandBuffer::Command;
using Op = Cmd::Op;
using Kind = RenderTargetId::Kind;

ChainOptions g_options;

bool IsTemp(const RenderTargetId& id, const std::string& name) { return id.kind == Kind::Temporary && id.name == name; }

// May writing `a` change what `b` reads? The image and the picture may be the same pixels.
bool Aliases(const RenderTargetId& a, const RenderTargetId& b) {
    if (a.kind == Kind::Camera && b.kind == Kind::Camera) return true;
    return a.SameAs(b);
}

struct Temp {
    const std::string* name = nullptr;  // the command's own
    int width = 1, height = 1, depth = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureFormat format = TextureFormat::RGBA32;
    std::shared_ptr<RenderTexture> own;   // storage, once real
    enum class View { None, Share, Enlarge } view = View::None;
    std::shared_ptr<Texture> viewOf;      // the pixels a view reads
    int viewOwner = -1;                   // index of the temporary owning them (-1: camera or a texture)
    int refs = 0;                         // views reading this temporary's storage
    bool released = false;
    bool written = false;
};

class Runner {
public:
    void Run(const CommandBuffer& cb, const std::shared_ptr<RenderTexture>& image, CameraOutput* output) {
        cmds_ = &cb.commands();
        image_ = image;
        out_ = output;
        imageShared_ = image;
        temps_.clear();
        for (size_t i = 0; i < cmds_->size(); ++i) Step(i);
        // Temporaries the list did not release are released when the camera is done.
        for (size_t t = 0; t < temps_.size(); ++t)
            if (!temps_[t].released) Release(int(t));
        temps_.clear();
        image_.reset();
        imageShared_.reset();
        out_ = nullptr;
        cmds_ = nullptr;
    }

private:
    const std::vector<Cmd>& cmds() const { return *cmds_; }

    bool IsPicture(const RenderTargetId& id) const {
        return id.kind == Kind::Camera && id.builtin == BuiltinTarget::CameraTarget && out_;
    }
    // What a camera name reads now without making anything (null: the picture must be made first).
    const std::shared_ptr<Texture>& PeekCamera(const RenderTargetId& id) {
        if (!IsPicture(id)) return imageShared_;
        return out_->Peek();
    }
    void CameraSize(const RenderTargetId& id, int& w, int& h) const {
        if (IsPicture(id)) w = out_->width(), h = out_->height();
        else w = image_->width(), h = image_->height();
    }

    int FindTemp(const std::string& name) const {
        for (int t = int(temps_.size()) - 1; t >= 0; --t)
            if (!temps_[size_t(t)].released && *temps_[size_t(t)].name == name) return t;
        return -1;
    }

    void ReturnStorage(Temp& t) {
        if (t.own) Pool().Release(t.own);
        t.own.reset();
    }

    void DropView(int index) {
        Temp& t = temps_[size_t(index)];
        if (t.view == Temp::View::None) return;
        if (t.viewOwner >= 0) {
            Temp& owner = temps_[size_t(t.viewOwner)];
            if (--owner.refs == 0 && owner.released) ReturnStorage(owner);
        }
        t.view = Temp::View::None;
        t.viewOf.reset();
        t.viewOwner = -1;
    }

    void Release(int index) {
        Temp& t = temps_[size_t(index)];
        t.released = true;
        DropView(index);
        if (t.refs == 0) ReturnStorage(t);
    }

    // Gives a temporary storage of its own, copying what its view showed when it had one.
    RenderTexture& MakeReal(int index, bool keepContents) {
        Temp& t = temps_[size_t(index)];
        if (!t.own) t.own = Pool().Get(t.width, t.height, t.depth, t.format, t.filter);
        if (t.view != Temp::View::None) {
            if (keepContents) blit::Draw(*t.viewOf, *t.own, nullptr, -1);
            DropView(index);
        }
        return *t.own;
    }

    // The texture a source names, made real unless `acceptEnlarge` accepts an enlargement view.
    Texture* Source(const RenderTargetId& id, bool acceptEnlarge) {
        switch (id.kind) {
            case Kind::Camera: return IsPicture(id) ? &out_->Read() : image_.get();
            case Kind::Texture: return id.texture.get();
            case Kind::None: return nullptr;
            case Kind::Temporary: break;
        }
        int t = FindTemp(id.name);
        if (t < 0) {
            LogError(Str("Command list reads the temporary target \"", id.name, "\", which it never made"));
            return nullptr;
        }
        Temp& e = temps_[size_t(t)];
        if (e.view == Temp::View::Share) return e.viewOf.get();
        if (e.view == Temp::View::Enlarge) {
            if (acceptEnlarge) return e.viewOf.get();
            return &MakeReal(t, true);
        }
        if (!e.own) e.own = Pool().Get(e.width, e.height, e.depth, e.format, e.filter);  // read before written
        return e.own.get();
    }

    // The size a destination has at command j (temporaries may be made between now and then).
    bool DestSize(const RenderTargetId& id, size_t from, size_t j, int& w, int& h) const {
        if (id.kind == Kind::Camera) {
            CameraSize(id, w, h);
            return true;
        }
        if (id.kind == Kind::Texture) {
            if (!id.texture) return false;
            w = id.texture->width(), h = id.texture->height();
            return true;
        }
        if (id.kind != Kind::Temporary) return false;
        for (size_t k = j; k-- > from;)
            if (cmds()[k].op == Op::GetTemporary && cmds()[k].name == id.name) {
                w = cmds()[k].width > 0 ? cmds()[k].width : image_->width();
                h = cmds()[k].height > 0 ? cmds()[k].height : image_->height();
                return true;
            }
        int t = FindTemp(id.name);
        if (t < 0) return false;
        w = temps_[size_t(t)].width, h = temps_[size_t(t)].height;
        return true;
    }

    static bool ReadsTemp(const Cmd& c, const std::string& name) {
        return (c.op == Op::Blit && IsTemp(c.source, name)) || (c.op == Op::SetGlobalTexture && IsTemp(c.texture, name));
    }
    // Index of the command that ends temporary `name` made before `from` (its release or a new one).
    size_t EndOf(const std::string& name, size_t from) const {
        for (size_t j = from + 1; j < cmds().size(); ++j)
            if ((cmds()[j].op == Op::ReleaseTemporary || cmds()[j].op == Op::GetTemporary) && cmds()[j].name == name) return j;
        return cmds().size();
    }
    bool ReadLater(const std::string& name, size_t from) const {
        size_t end = EndOf(name, from);
        for (size_t j = from + 1; j < end; ++j)
            if (ReadsTemp(cmds()[j], name)) return true;
        return false;
    }

    // May the copy at command i into temporary `dst` be skipped, leaving a view of `src`? Nothing may
    // write dst before its end, nor src before dst's last read; an enlargement's readers must map texels.
    // Releasing src meanwhile is fine: the view keeps its storage until the view itself ends.
    bool CanSkipCopy(size_t i, const std::string& dst, const RenderTargetId& src, bool enlarge, int dw, int dh) const {
        const size_t end = EndOf(dst, i);
        size_t lastRead = i;
        for (size_t j = i + 1; j < end; ++j)
            if (ReadsTemp(cmds()[j], dst)) lastRead = j;
        for (size_t j = i + 1; j < end; ++j) {
            const Cmd& c = cmds()[j];
            if (c.op == Op::SetGlobalTexture && IsTemp(c.texture, dst)) return false;
            if (c.op != Op::Blit) continue;
            if (IsTemp(c.destination, dst)) return false;
            if (j <= lastRead && Aliases(c.destination, src)) return false;
            if (enlarge && IsTemp(c.source, dst)) {
                int w = 0, h = 0;
                if (!c.material || !blit::TexelMapped(c.material.get(), c.pass)) return false;
                if (!DestSize(c.destination, i + 1, j, w, h) || w != dw || h != dh) return false;
            }
        }
        return true;
    }

    void Step(size_t i) {
        const Cmd& c = cmds()[i];
        switch (c.op) {
            case Op::GetTemporary: {
                if (int old = FindTemp(c.name); old >= 0) Release(old);
                Temp& t = temps_.emplace_back();
                t.name = &c.name;
                t.width = std::max(1, c.width > 0 ? c.width : image_->width());
                t.height = std::max(1, c.height > 0 ? c.height : image_->height());
                t.depth = c.depthBits;
                t.filter = c.filter;
                t.format = c.format;
                break;
            }
            case Op::ReleaseTemporary:
                if (int t = FindTemp(c.name); t >= 0) Release(t);
                break;
            case Op::SetGlobalFloat: Shader::SetGlobalFloat(c.name, c.value.x); break;
            case Op::SetGlobalVector: Shader::SetGlobalVector(c.name, c.value); break;
            case Op::SetGlobalTexture: {
                if (c.texture.kind == Kind::Temporary) {
                    int t = FindTemp(c.texture.name);
                    if (t < 0) break;
                    MakeReal(t, true);
                    Shader::SetGlobalTexture(c.name, temps_[size_t(t)].own);
                } else if (c.texture.kind == Kind::Camera) {
                    if (IsPicture(c.texture)) {
                        out_->Read();
                        Shader::SetGlobalTexture(c.name, out_->Peek());
                    } else {
                        Shader::SetGlobalTexture(c.name, imageShared_);
                    }
                } else {
                    Shader::SetGlobalTexture(c.name, c.texture.texture);
                }
                break;
            }
            case Op::Blit: RunBlit(i, c); break;
        }
    }

    // A plain copy into a fresh temporary may become a view; true when it did.
    bool TrySkipCopy(size_t i, const Cmd& c, int dstTemp) {
        Temp& d = temps_[size_t(dstTemp)];
        if (d.written || d.own || d.view != Temp::View::None) return false;
        int srcTemp = -1;
        const std::shared_ptr<Texture>* peek = nullptr;
        std::shared_ptr<Texture> srcOwn;
        if (c.source.kind == Kind::Temporary) {
            srcTemp = FindTemp(c.source.name);
            if (srcTemp < 0 || temps_[size_t(srcTemp)].view != Temp::View::None || !temps_[size_t(srcTemp)].own) return false;
            srcOwn = temps_[size_t(srcTemp)].own;
            peek = &srcOwn;
        } else if (c.source.kind == Kind::Camera) {
            peek = &PeekCamera(c.source);
        } else if (c.source.kind == Kind::Texture) {
            peek = &c.source.texture;
        }
        if (!peek || !*peek) return false;
        const Texture& p = **peek;
        const bool sameSize = p.width() == d.width && p.height() == d.height && p.format() == d.format;
        const bool enlarge = !sameSize && p.filterMode() == FilterMode::Point && p.format() == d.format;
        if (!(sameSize || enlarge) || !CanSkipCopy(i, c.destination.name, c.source, enlarge, d.width, d.height)) return false;
        d.view = sameSize ? Temp::View::Share : Temp::View::Enlarge;
        d.viewOf = *peek;
        if (srcTemp >= 0) {
            d.viewOwner = srcTemp;
            ++temps_[size_t(srcTemp)].refs;
        }
        d.written = true;
        return true;
    }

    void RunBlit(size_t i, const Cmd& c) {
        // Destination.
        int dstTemp = -1;
        RenderTexture* dstRt = nullptr;
        std::shared_ptr<RenderTexture> dstTexture;
        if (c.destination.kind == Kind::Temporary) {
            dstTemp = FindTemp(c.destination.name);
            if (dstTemp < 0) {
                LogError(Str("Command list draws into the temporary target \"", c.destination.name, "\", which it never made"));
                return;
            }
        } else if (c.destination.kind == Kind::Texture) {
            dstTexture = std::dynamic_pointer_cast<RenderTexture>(c.destination.texture);
            if (!dstTexture) {
                LogError("Command list draws into a texture that is not a render target");
                return;
            }
            dstRt = dstTexture.get();
        } else if (c.destination.kind != Kind::Camera) {
            return;
        }

        if (!c.material && dstTemp >= 0 && g_options.elideCopies && TrySkipCopy(i, c, dstTemp)) return;

        // Source: an enlargement view may be read directly by texel-mapped passes of the view's size.
        int dw = 0, dh = 0;
        if (dstTemp >= 0) dw = temps_[size_t(dstTemp)].width, dh = temps_[size_t(dstTemp)].height;
        else if (dstRt) dw = dstRt->width(), dh = dstRt->height();
        else CameraSize(c.destination, dw, dh);
        bool acceptEnlarge = false;
        if (c.material && blit::TexelMapped(c.material.get(), c.pass) && c.source.kind == Kind::Temporary) {
            int t = FindTemp(c.source.name);
            acceptEnlarge = t >= 0 && temps_[size_t(t)].width == dw && temps_[size_t(t)].height == dh;
        }
        Texture* src = Source(c.source, acceptEnlarge);
        if (!src) return;

        // Destination storage.
        const bool keep = blit::Blends(c.material.get(), c.pass);
        if (dstTemp >= 0) {
            Temp& d = temps_[size_t(dstTemp)];
            if (!d.own || d.view != Temp::View::None) MakeReal(dstTemp, keep);
            d.written = true;
            dstRt = d.own.get();
        } else if (c.destination.kind == Kind::Camera) {
            dstRt = IsPicture(c.destination) ? &out_->Write(keep) : image_.get();
        }
        // Views of the pixels about to change are made real first, if anything still reads them.
        for (size_t t = 0; t < temps_.size(); ++t) {
            Temp& v = temps_[t];
            if (v.released || v.view == Temp::View::None || v.viewOf.get() != dstRt) continue;
            if (ReadLater(*v.name, i) || IsTemp(c.source, *v.name)) MakeReal(int(t), true);
            else DropView(int(t));
        }
        if (c.source.kind == Kind::Temporary) src = Source(c.source, acceptEnlarge);  // may have been made real just now
        // Reading and writing the same pixels: read from a copy.
        std::shared_ptr<RenderTexture> scratch;
        if (src == dstRt) {
            scratch = Pool().Get(dstRt->width(), dstRt->height(), 0, dstRt->format(), dstRt->filterMode());
            blit::Draw(*src, *scratch, nullptr, -1);
            src = scratch.get();
        }
        blit::Draw(*src, *dstRt, c.material.get(), c.pass);
        if (scratch) Pool().Release(scratch);
    }

    const std::vector<Cmd>* cmds_ = nullptr;
    std::shared_ptr<RenderTexture> image_;
    std::shared_ptr<Texture> imageShared_;
    CameraOutput* out_ = nullptr;
    std::vector<Temp> temps_;
};

int g_running = 0;

}  // namespace

ChainOptions& CurrentChainOptions() { return g_options; }

// --- CameraOutput ---

CameraOutput::CameraOutput(std::shared_ptr<RenderTexture> image, std::shared_ptr<RenderTexture> target, int x, int y, int width,
                           int height)
    : image_(std::move(image)), target_(std::move(target)), x_(x), y_(y), width_(std::max(1, width)), height_(std::max(1, height)) {}

CameraOutput::~CameraOutput() {
    if (written_ && written_ != target_) Pool().Release(written_);
}

bool CameraOutput::SameSize() const { return image_->width() == width_ && image_->height() == height_; }

RenderTexture& CameraOutput::Storage(bool keep) {
    if (!written_) {
        const bool whole = x_ == 0 && y_ == 0 && width_ == target_->width() && height_ == target_->height();
        written_ = whole ? target_ : Pool().Get(width_, height_, 0, TextureFormat::RGBA32, FilterMode::Bilinear);
        if (keep) blit::Stretch(*image_, *written_, 0, 0, width_, height_);
    }
    return *written_;
}

const std::shared_ptr<Texture>& CameraOutput::Peek() {
    if (written_) peek_ = written_;
    else if (SameSize()) peek_ = image_;
    else peek_.reset();
    return peek_;
}

Texture& CameraOutput::Read() {
    if (!written_ && SameSize()) return *image_;
    return Storage(true);
}

RenderTexture& CameraOutput::Write(bool keep) { return Storage(keep); }

void CameraOutput::Finish() {
    if (finished_) return;
    finished_ = true;
    if (!written_) {
        blit::Stretch(*image_, *target_, x_, y_, width_, height_);
        return;
    }
    if (written_ == target_) return;
    blit::Stretch(*written_, *target_, x_, y_, width_, height_);
    Pool().Release(written_);
    written_.reset();
}

void ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& image, CameraOutput* output) {
    if (!image) return;
    static Runner runner;
    if (g_running > 0) {
        Runner nested;  // a list run from inside another (a tool's call from a pass): its own state
        nested.Run(buffer, image, output);
        return;
    }
    ++g_running;
    runner.Run(buffer, image, output);
    --g_running;
}

}  // namespace engine
