#pragma once
// Procedural primitive meshes, sized like the usual engine primitives so authored scales carry over:
// a unit cube, a sphere of diameter 1, a capsule 2 tall and 1 wide, a cylinder 2 tall and 1 wide, a
// 10 x 10 plane in x/z facing +y, and a 1 x 1 quad in x/y facing -z (towards a default camera).
#include "engine/render/MeshData.h"

namespace engine {

class Primitives {
public:
    static MeshData Cube();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Capsule(int segments = 20, int capRings = 8);
    static MeshData Cylinder(int segments = 24);
    static MeshData Plane(int subdivisions = 10);
    static MeshData Quad();
    // The same triangles, in the same winding, over one vertex per distinct position: for passes that
    // use positions only (depth), where a software rasterizer shades every vertex it is given once per
    // instance. A cube's 24 face vertices become its 8 corners. Normals and uvs of merged vertices are
    // the first one's.
    static MeshData Welded(const MeshData& mesh);
};

}  // namespace engine
