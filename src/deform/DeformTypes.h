#pragma once
// Registration of the terrain deformation components with the template loader. Call once at start-up,
// before any scene or template loads (safe to call again).

void RegisterDeformTypes();
