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

ChainOptions g_options;

struct Temp {
    std::string name;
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
    Runner(const CommandBuffer& cb, std::shared_ptr<RenderTexture> camera) : cmds_(cb.commands()), camera_(std::move(camera)) {}

    void Run() {
        for (size_t i = 0; i < cmds_.size(); ++i) Step(i);
        // Temporaries the list did not release are released when the camera is done.
        for (size_t t = 0; t < temps_.size(); ++t)
            if (!temps_[t].released) Release(int(t));
    }

private:
    int FindTemp(const std::string& name) const {
        for (int t = int(temps_.size()) - 1; t >= 0; --t)
            if (!temps_[size_t(t)].released && temps_[size_t(t)].name == name) return t;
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

    // The texture a source names, made real unless `allowView` accepts a view of this kind.
    Texture* Source(const RenderTargetId& id, bool acceptEnlarge, int& tempIndex) {
        tempIndex = -1;
        switch (id.kind) {
            case RenderTargetId::Kind::Camera: return camera_.get();
            case RenderTargetId::Kind::Texture: return id.texture.get();
            case RenderTargetId::Kind::None: return nullptr;
            case RenderTargetId::Kind::Temporary: break;
        }
        int t = FindTemp(id.name);
        if (t < 0) {
            LogError(Str("Command list reads the temporary target \"", id.name, "\", which it never made"));
            return nullptr;
        }
        tempIndex = t;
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
        if (id.kind == RenderTargetId::Kind::Camera) {
            w = camera_->width(), h = camera_->height();
            return true;
        }
        if (id.kind == RenderTargetId::Kind::Texture) {
            if (!id.texture) return false;
            w = id.texture->width(), h = id.texture->height();
            return true;
        }
        if (id.kind != RenderTargetId::Kind::Temporary) return false;
        for (size_t k = j; k-- > from;)
            if (cmds_[k].op == Op::GetTemporary && cmds_[k].name == id.name) {
                w = cmds_[k].width > 0 ? cmds_[k].width : camera_->width();
                h = cmds_[k].height > 0 ? cmds_[k].height : camera_->height();
                return true;
            }
        int t = FindTemp(id.name);
        if (t < 0) return false;
        w = temps_[size_t(t)].width, h = temps_[size_t(t)].height;
        return true;
    }

    static bool Names(const RenderTargetId& id, const RenderTargetId& target) { return id.SameAs(target); }

    static bool Reads(const Cmd& c, const RenderTargetId& id) {
        return (c.op == Op::Blit && Names(c.source, id)) || (c.op == Op::SetGlobalTexture && Names(c.texture, id));
    }
    // Index of the command that ends temporary `name` made before `from` (its release or a new one).
    size_t EndOf(const std::string& name, size_t from) const {
        for (size_t j = from + 1; j < cmds_.size(); ++j)
            if ((cmds_[j].op == Op::ReleaseTemporary || cmds_[j].op == Op::GetTemporary) && cmds_[j].name == name) return j;
        return cmds_.size();
    }
    bool ReadLater(const std::string& name, size_t from) const {
        RenderTargetId id(name);
        size_t end = EndOf(name, from);
        for (size_t j = from + 1; j < end; ++j)
            if (Reads(cmds_[j], id)) return true;
        return false;
    }

    // May the copy at command i into temporary `dst` be skipped, leaving a view of `src`? Nothing may
    // write dst before its end, nor src before dst's last read; an enlargement's readers must map texels.
    // Releasing src meanwhile is fine: the view keeps its storage until the view itself ends.
    bool CanSkipCopy(size_t i, const RenderTargetId& dst, const RenderTargetId& src, bool enlarge, int dw, int dh) const {
        const size_t end = EndOf(dst.name, i);
        size_t lastRead = i;
        for (size_t j = i + 1; j < end; ++j)
            if (Reads(cmds_[j], dst)) lastRead = j;
        for (size_t j = i + 1; j < end; ++j) {
            const Cmd& c = cmds_[j];
            if (c.op == Op::SetGlobalTexture && Names(c.texture, dst)) return false;
            if (c.op != Op::Blit) continue;
            if (Names(c.destination, dst)) return false;
            if (j <= lastRead && Names(c.destination, src)) return false;
            if (enlarge && Names(c.source, dst)) {
                int w = 0, h = 0;
                if (!c.material || !blit::TexelMapped(c.material.get(), c.pass)) return false;
                if (!DestSize(c.destination, i + 1, j, w, h) || w != dw || h != dh) return false;
            }
        }
        return true;
    }

    void Step(size_t i) {
        const Cmd& c = cmds_[i];
        switch (c.op) {
            case Op::GetTemporary: {
                if (int old = FindTemp(c.name); old >= 0) Release(old);
                Temp t;
                t.name = c.name;
                t.width = std::max(1, c.width > 0 ? c.width : camera_->width());
                t.height = std::max(1, c.height > 0 ? c.height : camera_->height());
                t.depth = c.depthBits;
                t.filter = c.filter;
                t.format = c.format;
                temps_.push_back(std::move(t));
                break;
            }
            case Op::ReleaseTemporary:
                if (int t = FindTemp(c.name); t >= 0) Release(t);
                break;
            case Op::SetGlobalFloat: Shader::SetGlobalFloat(c.name, c.value.x); break;
            case Op::SetGlobalVector: Shader::SetGlobalVector(c.name, c.value); break;
            case Op::SetGlobalTexture: {
                int t = -1;
                if (c.texture.kind == RenderTargetId::Kind::Temporary) {
                    t = FindTemp(c.texture.name);
                    if (t < 0) break;
                    MakeReal(t, true);
                    Shader::SetGlobalTexture(c.name, temps_[size_t(t)].own);
                } else if (c.texture.kind == RenderTargetId::Kind::Camera) {
                    Shader::SetGlobalTexture(c.name, camera_);
                } else {
                    Shader::SetGlobalTexture(c.name, c.texture.texture);
                }
                break;
            }
            case Op::Blit: RunBlit(i, c); break;
        }
    }

    void RunBlit(size_t i, const Cmd& c) {
        // Destination.
        int dstTemp = -1;
        std::shared_ptr<RenderTexture> dstRt;
        if (c.destination.kind == RenderTargetId::Kind::Camera) {
            dstRt = camera_;
        } else if (c.destination.kind == RenderTargetId::Kind::Temporary) {
            dstTemp = FindTemp(c.destination.name);
            if (dstTemp < 0) {
                LogError(Str("Command list draws into the temporary target \"", c.destination.name, "\", which it never made"));
                return;
            }
        } else if (c.destination.kind == RenderTargetId::Kind::Texture) {
            dstRt = std::dynamic_pointer_cast<RenderTexture>(c.destination.texture);
            if (!dstRt) {
                LogError("Command list draws into a texture that is not a render target");
                return;
            }
        } else {
            return;
        }

        // A plain copy into a fresh temporary may become a view.
        if (!c.material && dstTemp >= 0 && g_options.elideCopies) {
            Temp& d = temps_[size_t(dstTemp)];
            int srcTemp = -1;
            Texture* peek = nullptr;
            bool srcIsView = false;
            if (c.source.kind == RenderTargetId::Kind::Temporary) {
                srcTemp = FindTemp(c.source.name);
                srcIsView = srcTemp >= 0 && temps_[size_t(srcTemp)].view != Temp::View::None;
                if (srcTemp >= 0 && !srcIsView) peek = temps_[size_t(srcTemp)].own.get();
            } else if (c.source.kind == RenderTargetId::Kind::Camera) {
                peek = camera_.get();
            } else if (c.source.kind == RenderTargetId::Kind::Texture) {
                peek = c.source.texture.get();
            }
            if (!d.written && !d.own && d.view == Temp::View::None && peek && !srcIsView) {
                const bool sameSize = peek->width() == d.width && peek->height() == d.height && peek->format() == d.format;
                const bool enlarge = !sameSize && peek->filterMode() == FilterMode::Point && peek->format() == d.format;
                if ((sameSize || enlarge) && CanSkipCopy(i, c.destination, c.source, enlarge, d.width, d.height)) {
                    d.view = sameSize ? Temp::View::Share : Temp::View::Enlarge;
                    if (srcTemp >= 0) {
                        d.viewOf = temps_[size_t(srcTemp)].own;
                        d.viewOwner = srcTemp;
                        ++temps_[size_t(srcTemp)].refs;
                    } else if (c.source.kind == RenderTargetId::Kind::Camera) {
                        d.viewOf = camera_;
                    } else {
                        d.viewOf = c.source.texture;
                    }
                    d.written = true;
                    return;
                }
            }
        }

        // Source: an enlargement view may be read directly by texel-mapped passes of the view's size.
        int dw = 0, dh = 0;
        if (dstTemp >= 0) dw = temps_[size_t(dstTemp)].width, dh = temps_[size_t(dstTemp)].height;
        else dw = dstRt->width(), dh = dstRt->height();
        int srcTemp = -1;
        bool acceptEnlarge = false;
        if (c.material && blit::TexelMapped(c.material.get(), c.pass) && c.source.kind == RenderTargetId::Kind::Temporary) {
            int t = FindTemp(c.source.name);
            acceptEnlarge = t >= 0 && temps_[size_t(t)].width == dw && temps_[size_t(t)].height == dh;
        }
        Texture* src = Source(c.source, acceptEnlarge, srcTemp);
        if (!src) return;

        // Destination storage.
        if (dstTemp >= 0) {
            dstRt = temps_[size_t(dstTemp)].own;
            if (!dstRt || temps_[size_t(dstTemp)].view != Temp::View::None) {
                MakeReal(dstTemp, blit::Blends(c.material.get(), c.pass));
                dstRt = temps_[size_t(dstTemp)].own;
            }
            temps_[size_t(dstTemp)].written = true;
        }
        // Views of the pixels about to change are made real first, if anything still reads them.
        for (size_t t = 0; t < temps_.size(); ++t) {
            Temp& v = temps_[t];
            if (v.released || v.view == Temp::View::None || v.viewOf.get() != dstRt.get()) continue;
            if (ReadLater(v.name, i) || (Reads(c, RenderTargetId(v.name)))) MakeReal(int(t), true);
            else DropView(int(t));
        }
        // Reading and writing the same pixels: read from a copy.
        std::shared_ptr<RenderTexture> scratch;
        if (src == dstRt.get()) {
            scratch = Pool().Get(dstRt->width(), dstRt->height(), 0, dstRt->format(), dstRt->filterMode());
            blit::Draw(*src, *scratch, nullptr, -1);
            src = scratch.get();
        }
        blit::Draw(*src, *dstRt, c.material.get(), c.pass);
        if (scratch) Pool().Release(scratch);
    }

    const std::vector<Cmd>& cmds_;
    std::shared_ptr<RenderTexture> camera_;
    std::vector<Temp> temps_;
};

}  // namespace

ChainOptions& CurrentChainOptions() { return g_options; }

void ExecuteCommandBuffer(const CommandBuffer& buffer, const std::shared_ptr<RenderTexture>& camera) {
    if (!camera) return;
    Runner(buffer, camera).Run();
}

}  // namespace engine
