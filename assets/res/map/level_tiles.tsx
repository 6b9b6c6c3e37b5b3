<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="level_tiles" tilewidth="64" tileheight="64" tilecount="60" columns="10">
 <image source="level_tiles.png" width="640" height="384"/>
</tileset>
