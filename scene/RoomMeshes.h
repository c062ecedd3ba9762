#pragma once
#include <memory>

#include "engine/render/Mesh.h"

// The boiler room's models (see Backdrop), made in code and placed in world units around the
// tank on the origin: each is one mesh of one material. Nothing of them stands between the
// camera and the tank, nor where the routes' welders ride.
namespace scene {

// The floor: square tiles with their tops a hair below the tank's floor, and the dark grout
// between them.
std::shared_ptr<engine::Mesh> FloorTilesMesh();
std::shared_ptr<engine::Mesh> FloorGroutMesh();
// The back wall: riveted steel plates, and the dark backing seen between them.
std::shared_ptr<engine::Mesh> WallPlatesMesh();
std::shared_ptr<engine::Mesh> WallBackingMesh();
// Copper pipes: two runs along the wall, risers up it, two feeds along the floor into the
// tank's back, and the pipe that comes over the tank and pours out of a spout above the brim.
std::shared_ptr<engine::Mesh> CopperPipesMesh();
// Iron fittings: the pipes' flanges and wall clamps, the gauges' rims, the lamps' shades.
std::shared_ptr<engine::Mesh> IronFittingsMesh();
// Red valve wheels on the pipes.
std::shared_ptr<engine::Mesh> ValveWheelsMesh();
// Pressure gauges: their pale faces and their needles.
std::shared_ptr<engine::Mesh> GaugeFacesMesh();
std::shared_ptr<engine::Mesh> GaugeNeedlesMesh();
// Wall lamps: the glowing bulbs, and the soft pools of light they throw on the wall.
std::shared_ptr<engine::Mesh> LampBulbsMesh();
std::shared_ptr<engine::Mesh> LampGlowsMesh();

}  // namespace scene
