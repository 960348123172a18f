// Collision meshes from Wavefront OBJ text or the JSON mesh files the game's tools write.
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/physics/collider.h"

namespace engine {

// Turns mesh text into vertex, texture coordinate and triangle index lists, or into a null pointer
// with a reason. Load reads the asset, picks a parser by the ending of the file name and logs a
// failure. Both parsers fill a new mesh and hand it out only after Validate accepts it, so a
// caller gets no half-built one. The OBJ path also merges repeated face corners and splits larger
// faces into triangles, while the JSON path keeps the lists as written.
bool CollisionMesh::Validate(std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // The empty list needs its own test: 0 % 3 is 0, so the remainder alone would let it pass.
    if (indices.empty() || indices.size() % 3 != 0) return fail("the mesh needs whole triangles");
    for (uint32_t i : indices)
        if (i >= vertices.size()) return fail("a triangle names a vertex that does not exist");
    // Having no texture coordinates is fine, but a partial list is not, because entry n belongs to
    // vertex n.
    if (!uv.empty() && uv.size() != vertices.size()) return fail("texture coordinates must be one per vertex");
    return true;
}

namespace {

// Succeeds only when the number uses up the whole text: "1.5" passes, "1.5x" and an empty string
// do not. from_chars ignores the locale, so the decimal mark is a point whatever the user's
// settings.
bool ParseFloat(std::string_view s, float& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Gives a 0-based index into the count elements read so far. With a count of 8, "1" gives 0, and
// both "8" and "-1" give 7, while "0", "9" and "-9" fail.
bool ParseIndex(std::string_view s, size_t count, long& out) {
    long v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v == 0) return false;
    out = v < 0 ? long(count) + v : v - 1;  // OBJ counts from 1; negative counts back from the end
    return out >= 0 && size_t(out) < count;
}

}  // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::ParseObj(const std::string& text, std::string* error) {
    std::vector<Vec3> positions;
    std::vector<Vec2> coords;
    // OBJ indexes positions and texture coordinates separately; each distinct pair becomes one vertex.
    std::vector<std::pair<long, long>> corners;
    std::vector<uint32_t> indices;
    bool anyUv = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& why) -> std::shared_ptr<CollisionMesh> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return nullptr;
    };
    // Maps each pair to its slot in corners, which is also its index in the finished mesh.
    std::map<std::pair<long, long>, uint32_t> vertexOf;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::string tag;
        if (!(ls >> tag) || tag[0] == '#') continue;
        std::vector<std::string> parts;
        for (std::string p; ls >> p;) parts.push_back(p);
        if (tag == "v") {
            Vec3 v;
            // Values after the third are ignored, so a line with extra numbers still loads.
            if (parts.size() < 3 || !ParseFloat(parts[0], v.x) || !ParseFloat(parts[1], v.y) || !ParseFloat(parts[2], v.z))
                return fail("a vertex needs three numbers");
            positions.push_back(v);
        } else if (tag == "vt") {
            Vec2 t;
            if (parts.size() < 2 || !ParseFloat(parts[0], t.x) || !ParseFloat(parts[1], t.y)) return fail("a texture coordinate needs two numbers");
            coords.push_back(t);
        } else if (tag == "f") {
            if (parts.size() < 3) return fail("a face needs at least three corners");
            std::vector<uint32_t> face;
            for (const std::string& p : parts) {
                std::string_view sv(p);
                size_t slash = sv.find('/');
                long vi, ti = -1;
                // Without a slash, find returns npos and substr takes the whole word. The count is
                // that of the positions above this line, so a face cannot name a later one.
                if (!ParseIndex(sv.substr(0, slash), positions.size(), vi)) return fail("a face names a vertex that does not exist");
                if (slash != std::string_view::npos) {
                    std::string_view rest = sv.substr(slash + 1);
                    // For "5/2/7" rest is "2/7" and t is "2". For "5//7" t is empty, so ti stays
                    // -1, the mark for a corner without a texture coordinate.
                    std::string_view t = rest.substr(0, rest.find('/'));
                    if (!t.empty()) {
                        if (!ParseIndex(t, coords.size(), ti)) return fail("a face names a texture coordinate that does not exist");
                        anyUv = true;
                    }
                }
                // The size is taken before the push below, so a new pair gets the number of the
                // slot it is about to fill; a known pair keeps its old number.
                auto [it, added] = vertexOf.try_emplace({vi, ti}, uint32_t(corners.size()));
                if (added) corners.push_back({vi, ti});
                face.push_back(it->second);
            }
            // Splits the face into a fan around its first corner: corners 0 1 2 3 give triangles 0
            // 1 2 and 0 2 3.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                indices.push_back(face[0]);
                indices.push_back(face[i]);
                indices.push_back(face[i + 1]);
            }
        }
        // Other lines (normals, groups, materials) do not matter for collision.
    }
    auto mesh = std::make_shared<CollisionMesh>();
    for (auto [vi, ti] : corners) {
        mesh->vertices.push_back(positions[size_t(vi)]);
        // Once one corner has a texture coordinate, every vertex gets an entry, zero where it had
        // none, so that both lists keep the equal length Validate demands.
        if (anyUv) mesh->uv.push_back(ti >= 0 ? coords[size_t(ti)] : Vec2(0));
    }
    mesh->indices = std::move(indices);
    std::string why;
    if (!mesh->Validate(&why)) return fail(why);
    return mesh;
}

std::shared_ptr<CollisionMesh> CollisionMesh::ParseMeshJson(const std::string& text, std::string* error) {
    using Json = nlohmann::json;
    auto fail = [&](const std::string& why) -> std::shared_ptr<CollisionMesh> {
        if (error) *error = why;
        return nullptr;
    };
    // The false turns exceptions off: broken text comes back as a discarded value, tested next.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // A missing key counts as success and leaves out empty, which makes "uv" optional. The length
    // must be a multiple of per: 7 numbers fail for "vertices".
    auto numbers = [&](const char* key, size_t per, std::vector<float>& out) {
        if (!j.contains(key)) return true;
        const Json& a = j[key];
        if (!a.is_array() || a.size() % per != 0) return false;
        out.reserve(a.size());
        for (const Json& v : a) {
            if (!v.is_number()) return false;
            out.push_back(v.get<float>());
        }
        return true;
    };
    std::vector<float> pos, uvs;
    if (!numbers("vertices", 3, pos)) return fail("\"vertices\" must be a list of x, y, z numbers");
    if (!numbers("uv", 2, uvs)) return fail("\"uv\" must be a list of u, v numbers");
    auto mesh = std::make_shared<CollisionMesh>();
    for (size_t i = 0; i + 2 < pos.size(); i += 3) mesh->vertices.emplace_back(pos[i], pos[i + 1], pos[i + 2]);
    for (size_t i = 0; i + 1 < uvs.size(); i += 2) mesh->uv.emplace_back(uvs[i], uvs[i + 1]);
    // Without this key the index list stays empty and Validate turns the mesh down.
    if (j.contains("indices")) {
        const Json& a = j["indices"];
        if (!a.is_array()) return fail("\"indices\" must be a list of triangles");
        for (const Json& v : a) {
            // The type test comes first because get throws on a value that is not a number. A
            // number written 1.0 is refused too. The upper bound keeps the cast below from
            // wrapping, as 4294967296 would become 0.
            if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 0xFFFFFFFFll)
                return fail("an index must be a whole number");
            mesh->indices.push_back(v.get<uint32_t>());
        }
    }
    std::string why;
    if (!mesh->Validate(&why)) return fail(why);
    return mesh;
}

std::shared_ptr<CollisionMesh> CollisionMesh::Load(const std::string& relativePath) {
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError("Collision mesh \"" + relativePath + "\" cannot be read");
        return nullptr;
    }
    std::string why;
    // The length test keeps the subtraction from wrapping on names shorter than five characters.
    // The match is case-sensitive, and any other ending is read as OBJ.
    const bool json = relativePath.size() >= 5 && relativePath.compare(relativePath.size() - 5, 5, ".json") == 0;
    auto mesh = json ? ParseMeshJson(text, &why) : ParseObj(text, &why);
    if (!mesh) LogError("Collision mesh \"" + relativePath + "\": " + why);
    return mesh;
}

}  // namespace engine
